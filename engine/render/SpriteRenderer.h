#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws a sprite as a quad in its object's xy plane, tinted, sorted among transparent things by order.
class SpriteRenderer final : public Renderer {
    ENGINE_TYPE_NAME("Engine.SpriteRenderer")
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    engine::Sprite* Sprite() const { return _sprite.Get(); }
    void Sprite(engine::Sprite* sprite) { _sprite.Reset(sprite); }
    /// Also keeps the sprite alive while the renderer shows it.
    void Sprite(std::shared_ptr<engine::Sprite> sprite);
    engine::Color Color() const { return _color; }
    void Color(const engine::Color& c) { _color = c; }

    engine::Bounds WorldBounds() const override;
    void Submit(detail::DrawList& list) override;

    Ptr<engine::Sprite> _sprite;
    engine::Color _color = engine::Color::White();
    bool _flipX = false;
    bool _flipY = false;

protected:
    engine::Material* DefaultMaterial() const override;

private:
    std::shared_ptr<engine::Sprite> keepAlive_;
    std::unique_ptr<engine::Mesh> mesh_;
    // What the mesh was built from.
    const engine::Sprite* builtSprite_ = nullptr;
    engine::Color builtColor_;
    bool builtFlipX_ = false;
    bool builtFlipY_ = false;
};

}  // namespace engine

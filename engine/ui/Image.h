#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

/// A sprite (or plain colour) stretched over the rectangle, optionally filled only in part.
class Image : public Graphic {
    ENGINE_TYPE_NAME("Engine.Image")
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    /// Horizontal fills start at the left (0) or right (1); vertical at the bottom (0) or top (1); radial
    /// fills at the bottom (0), right (1), top (2) or left (3).
    enum class Origin { Origin0 = 0, Origin1 = 1, Origin2 = 2, Origin3 = 3 };

    engine::Sprite* Sprite() const { return _sprite.Get(); }
    void Sprite(engine::Sprite* sprite);
    /// Also keeps the sprite alive while the image shows it.
    void Sprite(std::shared_ptr<engine::Sprite> sprite);
    /// Shown instead of the sprite while set (sprite-swap transitions use it).
    engine::Sprite* OverrideSprite() const;
    void OverrideSprite(engine::Sprite* sprite);
    /// Kept within 0 and 1.
    float FillAmount() const { return _fillAmount; }
    void FillAmount(float amount);

    Texture* MainTexture() const override;

    Ptr<engine::Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _preserveAspect = false;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<engine::Sprite> keepSprite_;
    Ptr<engine::Sprite> overrideSprite_;
};

}  // namespace engine

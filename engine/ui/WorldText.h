#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

namespace engine {

class Font;
namespace detail {
struct TextLayoutCache;
}

/// A label in the world, outside any canvas, drawn by the cameras like other renderers; it can turn to
/// face whichever camera draws it. Rich text works as in UI labels.
class WorldText : public Renderer {
    ENGINE_TYPE_NAME("Engine.WorldText")
public:
    WorldText();
    ~WorldText() override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    engine::Font* Font() const;
    void Font(engine::Font* font);
    /// Pixel size the glyphs are drawn at.
    int FontSize() const { return _fontSize; }
    void FontSize(int size) { _fontSize = size; }
    /// Local units per glyph pixel.
    float CharacterSize() const { return _characterSize; }
    void CharacterSize(float size) { _characterSize = size; }
    bool FaceCamera() const { return _faceCamera; }
    void FaceCamera(bool value) { _faceCamera = value; }

    int VisibleGlyphCount();
    engine::Bounds WorldBounds() const override;
    void Submit(detail::DrawList& list) override;

    std::string _text;
    Ptr<engine::Font> _font;
    int _fontSize = 36;
    float _characterSize = 0.1f;
    engine::Color _color = engine::Color::White();
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _richText = true;
    Vector2 _size{20.0f, 5.0f};
    bool _faceCamera = false;

protected:
    engine::Material* DefaultMaterial() const override;

private:
    void Rebuild();

    std::unique_ptr<detail::TextLayoutCache> layout_;
    std::unique_ptr<engine::Mesh> mesh_;
    std::vector<Texture*> pages_;
};

}  // namespace engine

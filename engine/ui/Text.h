#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Font;
namespace detail {
struct TextLayoutCache;
}

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// A UI label. With rich text on, `<color=#RRGGBB>` or `<color=#RRGGBBAA>` (or a colour name), `<b>`,
/// `<i>` and `<size=N>` change the runs they enclose; a fully transparent run keeps its place in the
/// layout but draws nothing.
class Text : public Graphic {
    ENGINE_TYPE_NAME("Engine.Text")
public:
    Text();
    ~Text() override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    int FontSize() const { return _fontSize; }
    void FontSize(int size);
    TextAnchor Alignment() const { return _alignment; }
    void Alignment(TextAnchor anchor);
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void HorizontalOverflow(HorizontalWrapMode mode);

    /// Width and height the text takes without wrapping, in canvas units.
    float PreferredWidth();
    float PreferredHeight();
    /// Glyphs drawn in the last layout (transparent runs excluded).
    int VisibleGlyphCount();

    engine::Texture* MainTexture() const override;

    std::string _text;
    Ptr<engine::Font> _font;
    int _fontSize = 14;
    engine::FontStyle _fontStyle = engine::FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    float _lineSpacing = 1.0f;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    engine::Font* ResolvedFont() const;
    float PixelScale() const;
    void Relayout();

    std::unique_ptr<detail::TextLayoutCache> layout_;
};

}  // namespace engine

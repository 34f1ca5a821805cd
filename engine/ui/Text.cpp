/*
 * Hands a label's text and settings to the layout code and turns the glyphs it returns into quads.
 * The setters store a value and mark the vertices dirty; Relayout does the work later, run first
 * by the measuring calls and by mesh building, and returns early while its cached inputs still
 * match. MainTexture reads the cache as it stands.
 */
#include "engine/ui/Text.h"

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/TextLayout.h"

namespace engine {

Text::Text() : layout_(std::make_unique<detail::TextLayoutCache>()) {}

Text::~Text() = default;

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    SetVerticesDirty();
}

void Text::FontSize(int size) {
    _fontSize = size;
    SetVerticesDirty();
}

void Text::Alignment(TextAnchor anchor) {
    _alignment = anchor;
    SetVerticesDirty();
}

void Text::HorizontalOverflow(HorizontalWrapMode mode) {
    _horizontalOverflow = mode;
    SetVerticesDirty();
}

engine::Font* Text::ResolvedFont() const {
    if (engine::Font* f = _font.Get()) return f;
    return Font::Default();
}

float Text::PixelScale() const {
    engine::Canvas* c = Canvas();
    if (!c) return 1.0f;
    engine::Canvas* root = c->RootCanvas();
    if (root->RenderMode() == RenderMode::WorldSpace) return 1.0f;
    const float scale = root->ScaleFactor();
    return scale > 0 ? scale : 1.0f;
}

void Text::Relayout() {
    detail::TextSettings s;
    s.font = ResolvedFont();
    s.color = _color;
    s.fontSize = _fontSize;
    s.style = _fontStyle;
    s.alignment = _alignment;
    s.richText = _richText;
    s.horizontalOverflow = _horizontalOverflow;
    s.verticalOverflow = _verticalOverflow;
    s.lineSpacing = _lineSpacing;
    s.pixelScale = PixelScale();
    RectTransform* rt = GetRectTransform();
    const Rect r = rt ? rt->Rect() : Rect();
    // The pixel scale and rectangle are compared too, so a canvas or size change leads to a new
    // layout without any setter call.
    if (layout_->Matches(_text, s, r)) return;
    layout_->text = _text;
    layout_->settings = s;
    layout_->rect = r;
    layout_->valid = true;
    layout_->result = detail::LayoutText(_text, s, r);
    if (s.font) s.font->ApplyPages();
}

float Text::PreferredWidth() {
    Relayout();
    // Works on a copy with wrapping off, so the cached result keeps its wrapped lines.
    detail::TextSettings s = layout_->settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return detail::LayoutText(_text, s, layout_->rect).preferredWidth;
}

float Text::PreferredHeight() {
    Relayout();
    // Lines wrapped at the current rectangle's width count here, as do lines that truncation
    // drops.
    return layout_->result.preferredHeight;
}

int Text::VisibleGlyphCount() {
    Relayout();
    return static_cast<int>(layout_->result.glyphs.size());
}

engine::Texture* Text::MainTexture() const {
    if (layout_->valid && !layout_->result.glyphs.empty()) return layout_->result.glyphs.front().page;
    return Texture2D::WhiteTexture();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    Relayout();
    // Null matches no laid glyph's page, so the first glyph always opens a segment; pages A, A, B,
    // A give three segments.
    Texture2D* page = nullptr;
    for (const auto& g : layout_->result.glyphs) {
        if (g.page != page) {
            page = g.page;
            vh.BeginTexture(page);
        }
        vh.AddRect({g.x0, g.y0}, {g.x1, g.y1}, {g.uv.x, g.uv.y}, {g.uv.z, g.uv.w}, g.color);
    }
}

}  // namespace engine

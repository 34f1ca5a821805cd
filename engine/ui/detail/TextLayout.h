#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Text.h"

namespace engine {
class Font;
class Texture2D;
}  // namespace engine

namespace engine::detail {

/// A stretch of text with one style, after rich-text tags are taken out.
struct TextRun {
    std::u32string text;
    Color color;
    int size = 14;
    bool bold = false;
    bool italic = false;
};

/// Tags that do not parse (unknown names, bad values, no closing bracket) stay as literal text.
std::vector<TextRun> ParseRichText(std::string_view text, bool rich, const Color& color, int size, bool bold,
                                   bool italic);
std::u32string DecodeUtf8(std::string_view text);

struct TextSettings {
    Font* font = nullptr;
    Color color = Color::White();
    int fontSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    /// Raster pixels per layout unit; glyphs are drawn at size x scale for crisp edges.
    float pixelScale = 1.0f;
};

struct LaidGlyph {
    /// Corners in layout units.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vector4 uv;
    Color color;
    Texture2D* page = nullptr;
};

struct TextLayoutResult {
    /// Visible glyphs in reading order; invisible runs take their place but add none.
    std::vector<LaidGlyph> glyphs;
    float preferredWidth = 0;
    float preferredHeight = 0;
    int lineCount = 0;
};

/// Lays the text out inside the rectangle (layout units, lower-left corner at rect.x, rect.y).
TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings, const Rect& rect);

/// What a label laid out last, and for which input.
struct TextLayoutCache {
    std::string text;
    TextSettings settings;
    Rect rect;
    bool valid = false;
    TextLayoutResult result;

    bool Matches(std::string_view t, const TextSettings& s, const Rect& r) const;
};

}  // namespace engine::detail

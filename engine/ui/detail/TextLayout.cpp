/*
 * Turns a string with optional rich-text tags into positioned glyph quads and text measurements.
 * LayoutText runs the stages in order: ParseRichText splits the text into styled runs, ShapeItems
 * gives each character a glyph and an advance, BreakLines forms and measures lines, and
 * PlaceGlyphs aligns them in the rectangle. Glyphs are fetched at raster size and their metrics
 * divided by the pixel scale, so everything after shaping is in layout units. TextLayoutCache lets
 * callers skip all this when nothing has changed.
 */
#include "engine/ui/detail/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/ui/Font.h"

namespace engine::detail {
namespace {

struct NamedColor {
    const char* name;
    Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"darkblue", {0, 0, 0.627f, 1}},
    {"green", {0, 0.502f, 0, 1}},
    {"grey", {0.502f, 0.502f, 0.502f, 1}},
    {"gray", {0.502f, 0.502f, 0.502f, 1}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"maroon", {0.502f, 0, 0, 1}},
    {"navy", {0, 0, 0.502f, 1}},
    {"olive", {0.502f, 0.502f, 0, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.502f, 0, 0.502f, 1}},
    {"red", {1, 0, 0, 1}},
    {"silver", {0.753f, 0.753f, 0.753f, 1}},
    {"teal", {0, 0.502f, 0.502f, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
};

std::optional<Color> ParseColor(std::string_view value) {
    // Strips one matching pair of quotes. The length check keeps a lone quote character from
    // counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value[0] == '#') return Color::FromHex(value);
    for (const auto& n : kNamedColors) {
        // The comparison is exact, so names must be in lower case: "Red" finds nothing and its tag
        // stays visible as text.
        if (value == n.name) return n.color;
    }
    return std::nullopt;
}

std::optional<int> ParseSize(std::string_view value) {
    // Six digits at most, so the value tops out at 999999 and cannot overflow the int.
    if (value.empty() || value.size() > 6) return std::nullopt;
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

struct Style {
    Color color;
    int size;
    bool bold;
    bool italic;
};

}  // namespace

// The lead byte decides the sequence length and the following bytes give six bits each: C3 A9
// becomes (3 << 6) | 0x29 = 0xE9.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Stays the replacement character for a byte that cannot lead a sequence or for one cut
        // off by the end of the text; one byte is consumed, so the loop always advances.
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            len = 4;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Collects plain bytes in pending and cuts a run whenever a recognised tag changes the style.
// "a<b>c</b>" gives "a" in the base style, then "c" in bold. Neighbouring runs can have equal
// styles, and empty ones are not produced.
std::vector<TextRun> ParseRichText(std::string_view text, bool rich, const Color& color, int size, bool bold,
                                   bool italic) {
    std::vector<TextRun> runs;
    const Style base{color, size, bold, italic};
    // Open tags in the order they were opened; a closing tag removes the latest of its kind.
    struct Open {
        char kind;
        Color color;
        int size;
    };
    std::vector<Open> open;
    // Replays the open tags over the base style, so the latest of a kind wins and closing it
    // brings back the one before.
    auto current = [&] {
        Style st = base;
        for (const auto& o : open) {
            if (o.kind == 'b') st.bold = true;
            if (o.kind == 'i') st.italic = true;
            if (o.kind == 'c') st.color = o.color;
            if (o.kind == 's') st.size = o.size;
        }
        return st;
    };
    std::string pending;
    // Must run before the open tags change, because the pending text takes the style in force at
    // that moment.
    auto flush = [&] {
        if (pending.empty()) return;
        const Style st = current();
        runs.push_back({DecodeUtf8(pending), st.color, st.size, st.bold, st.italic});
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        // With rich text off, or with no '>' ahead, the character is taken literally.
        const size_t close = rich && text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            pending.push_back(text[i++]);
            continue;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        std::optional<Open> opened;
        if (tag == "b" || tag == "i") {
            opened = Open{tag[0], {}, 0};
        } else if (tag.starts_with("color=")) {
            if (auto c = ParseColor(tag.substr(6))) opened = Open{'c', *c, 0};
        } else if (tag.starts_with("size=")) {
            if (auto n = ParseSize(tag.substr(5))) opened = Open{'s', {}, *n};
        }
        if (opened) {
            flush();
            open.push_back(*opened);
            i = close + 1;
            continue;
        }
        // Zero means the tag is not a closing one; no open tag has that kind, so the search then
        // finds nothing.
        char closing = 0;
        if (tag == "/b") closing = 'b';
        if (tag == "/i") closing = 'i';
        if (tag == "/color") closing = 'c';
        if (tag == "/size") closing = 's';
        auto it = std::find_if(open.rbegin(), open.rend(), [closing](const Open& o) { return o.kind == closing; });
        if (closing && it != open.rend()) {
            flush();
            // A reverse iterator's base is one element further on, so stepping once more before
            // converting lands on the found tag itself. Closing b with b, c, b open removes the
            // last b and leaves the colour in force.
            open.erase(std::next(it).base());
            i = close + 1;
            continue;
        }
        // Not a tag we know, or a closing tag with nothing open: shown as written.
        pending.push_back(text[i++]);
    }
    flush();
    return runs;
}

namespace {

struct Item {
    char32_t cp;
    // Null for newlines. Otherwise it points into the font, so a glyph must stay in place until
    // PlaceGlyphs has read it.
    const Font::Glyph* glyph;
    float advance;  // layout units
    Color color;
    // Raster size, kept because the line metrics are asked for by pixel size.
    int pixelSize;
    bool space;
    bool newline;
};

// A half-open range of items with its measurements in layout units. The newline that ends a line
// belongs to no line.
struct Line {
    size_t begin = 0;
    size_t end = 0;  // one past the last item
    float width = 0;
    float ascender = 0;
    float height = 0;
};

}  // namespace

namespace {

// Each character of the runs with its glyph and advance.
std::vector<Item> ShapeItems(std::string_view text, const TextSettings& s, float scale) {
    const bool baseBold = s.style == FontStyle::Bold || s.style == FontStyle::BoldAndItalic;
    const bool baseItalic = s.style == FontStyle::Italic || s.style == FontStyle::BoldAndItalic;
    std::vector<Item> items;
    for (const auto& run : ParseRichText(text, s.richText, s.color, s.fontSize, baseBold, baseItalic)) {
        // Size 14 at scale 1.5 is rastered at 21 pixels. The floor of 1 covers a size tag of 0 and
        // very small scales.
        const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * scale)));
        for (char32_t cp : run.text) {
            if (cp == '\r') continue;
            Item it{cp, nullptr, 0, run.color, px, cp == ' ' || cp == '\t', cp == '\n'};
            if (!it.newline) {
                // The font is known to be set, since LayoutText returns early without one. A tab
                // borrows the space glyph and takes four times its advance.
                it.glyph = &s.font->GetGlyph(cp == '\t' ? U' ' : cp, px, run.bold);
                // Back to layout units: 30 raster pixels at scale 1.5 advance the pen by 20.
                it.advance = it.glyph->advance / scale * (cp == '\t' ? 4.0f : 1.0f);
            }
            items.push_back(it);
        }
    }
    return items;
}

// A line's width (without trailing spaces) and its tallest item's metrics; an empty line has the text's own.
void MeasureLine(Line& line, const std::vector<Item>& items, const TextSettings& s, float scale) {
    line.width = 0;
    line.ascender = 0;
    line.height = 0;
    float trailing = 0;
    for (size_t k = line.begin; k < line.end; ++k) {
        const Item& it = items[k];
        if (it.newline) continue;
        line.width += it.advance;
        // Grows over a run of spaces and resets at the next visible character, so only spaces at
        // the very end are taken off the width. Centred and right-aligned lines would otherwise
        // sit too far left.
        trailing = it.space ? trailing + it.advance : 0;
        auto m = s.font->Metrics(it.pixelSize);
        line.ascender = std::max(line.ascender, m.ascender / scale);
        line.height = std::max(line.height, m.lineHeight / scale);
    }
    line.width -= trailing;
    // Nothing on the line gave a height, so a blank line takes the base font size rather than
    // collapsing.
    if (line.height == 0) {
        const Font::LineMetrics base =
            s.font->Metrics(std::max(1, static_cast<int>(std::lround(static_cast<float>(s.fontSize) * scale))));
        line.ascender = base.ascender / scale;
        line.height = base.lineHeight / scale;
    }
}

// Lines break at newlines, and (when wrapping) before the word that would cross the right edge.
std::vector<Line> BreakLines(const std::vector<Item>& items, const TextSettings& s, const Rect& rect, float scale) {
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<Line> lines;
    Line line;
    // SIZE_MAX stands for no space on this line yet.
    size_t lastSpace = SIZE_MAX;
    auto finish = [&](size_t end, size_t next) {
        line.end = end;
        MeasureLine(line, items, s, scale);
        lines.push_back(line);
        line = Line{};
        line.begin = next;
        lastSpace = SIZE_MAX;
    };
    float penX = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        const Item& it = items[k];
        if (it.newline) {
            finish(k, k + 1);
            penX = 0;
            continue;
        }
        // The small tolerance absorbs float rounding when text just fits. Spaces may hang past the
        // edge, and the first item of a line is always accepted, so even a rectangle narrower than
        // one glyph makes progress.
        if (wrap && !it.space && penX + it.advance > rect.width + 0.01f && k > line.begin) {
            // Breaks after the last space, or in the middle of a word that has no space before it
            // on the line.
            size_t breakAt = lastSpace != SIZE_MAX ? lastSpace + 1 : k;
            finish(breakAt, breakAt);
            penX = 0;
            // The characters already passed move to the new line. With advances of 10 and a width
            // of 80, "hello world" overflows at "r"; the break falls before "w" and the pen
            // restarts at 20 for "wo".
            for (size_t j = breakAt; j < k; ++j) penX += items[j].advance;
        }
        if (it.space) lastSpace = k;
        penX += it.advance;
    }
    // Closes the last line even when it is empty, so text ending in a newline has one more blank
    // line.
    finish(items.size(), items.size());
    return lines;
}

// Glyph quads of the lines, aligned in the rectangle and snapped to whole pixels; lines below it are dropped
// when truncating.
void PlaceGlyphs(const std::vector<Line>& lines, const std::vector<Item>& items, const TextSettings& s,
                 const Rect& rect, float scale, float total, std::vector<LaidGlyph>& out) {
    // Relies on TextAnchor listing its values row by row: MiddleRight is 5, which gives column 2
    // and row 1.
    const int anchor = static_cast<int>(s.alignment);
    const int column = anchor % 3;  // left, centre, right
    const int row = anchor / 3;     // upper, middle, lower
    float top = rect.YMax();
    // Y points up, so the block starts at its top edge: 40 units of text in a rectangle from 0 to
    // 100 start at 70.
    if (row == 1) top = rect.y + rect.height / 2 + total / 2;
    if (row == 2) top = rect.YMin() + total;
    // Rounds in raster pixels: at scale 2, 3.3 becomes 7 pixels, or 3.5 units.
    auto snap = [scale](float v) { return std::round(v * scale) / scale; };

    float lineTop = top;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& ln = lines[l];
        // Adds the extra spacing above each line but the first, in agreement with the total in
        // LayoutText: two lines of 20 at spacing 1.5 take 20 + 30 = 50.
        if (l > 0) lineTop -= ln.height * (s.lineSpacing - 1.0f);
        const float lineBottom = lineTop - ln.height;
        // Stops at the first line that does not fit, which drops every later one too; a first line
        // that is too tall leaves no glyphs.
        if (s.verticalOverflow == VerticalWrapMode::Truncate && lineBottom < rect.YMin() - 0.01f) break;
        float x = rect.XMin();
        if (column == 1) x = rect.x + rect.width / 2 - ln.width / 2;
        if (column == 2) x = rect.XMax() - ln.width;
        x = snap(x);
        const float baseline = snap(lineTop - ln.ascender);
        for (size_t k = ln.begin; k < ln.end; ++k) {
            const Item& it = items[k];
            if (it.newline) continue;
            const Font::Glyph& g = *it.glyph;
            // Spaces, transparent text and glyphs without a page get no quad, but the pen below
            // still moves past them.
            if (g.page && it.color.a > 0 && g.width > 0) {
                LaidGlyph lg;
                lg.x0 = x + g.left / scale;
                lg.y0 = baseline + g.bottom / scale;
                lg.x1 = lg.x0 + g.width / scale;
                lg.y1 = lg.y0 + g.height / scale;
                lg.uv = g.uv;
                lg.color = it.color;
                lg.page = g.page;
                out.push_back(lg);
            }
            x += it.advance;
        }
        lineTop = lineBottom;
    }
}

}  // namespace

TextLayoutResult LayoutText(std::string_view text, const TextSettings& s, const Rect& rect) {
    TextLayoutResult out;
    // Without a font or text the result stays empty, with zero lines and zero sizes.
    if (!s.font || text.empty()) return out;
    const float scale = s.pixelScale > 0 ? s.pixelScale : 1.0f;
    const std::vector<Item> items = ShapeItems(text, s, scale);
    const std::vector<Line> lines = BreakLines(items, s, rect, scale);

    float total = 0;
    for (size_t l = 0; l < lines.size(); ++l) total += lines[l].height * (l == 0 ? 1.0f : s.lineSpacing);
    out.lineCount = static_cast<int>(lines.size());
    out.preferredHeight = total;
    // The widest line as broken, so a caller that wants the unwrapped width must pass the overflow
    // mode.
    for (const auto& l : lines) out.preferredWidth = std::max(out.preferredWidth, l.width);
    PlaceGlyphs(lines, items, s, rect, scale, total, out.glyphs);
    return out;
}

bool TextLayoutCache::Matches(std::string_view t, const TextSettings& s, const Rect& r) const {
    const TextSettings& o = settings;
    // The valid flag keeps an unfilled cache from matching an empty string with default settings.
    // The font is compared by pointer.
    return valid && text == t && r == rect && o.font == s.font && Color::Equals(o.color, s.color) &&
           o.fontSize == s.fontSize && o.style == s.style && o.alignment == s.alignment && o.richText == s.richText &&
           o.horizontalOverflow == s.horizontalOverflow && o.verticalOverflow == s.verticalOverflow &&
           o.lineSpacing == s.lineSpacing && o.pixelScale == s.pixelScale;
}

}  // namespace engine::detail

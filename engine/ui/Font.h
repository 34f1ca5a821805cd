#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;

/// A TrueType font whose glyphs are drawn on demand into atlas textures, one set of pages per pixel size
/// and weight. Bold is made from the regular outlines.
class Font final : public Object {
public:
    struct Glyph {
        /// Offset of the bitmap's lower-left corner from the pen on the baseline, and its size, in pixels.
        float left = 0;
        float bottom = 0;
        float width = 0;
        float height = 0;
        float advance = 0;
        /// (uMin, vMin, uMax, vMax) on the page.
        Vector4 uv;
        Texture2D* page = nullptr;
    };
    struct LineMetrics {
        float ascender = 0;
        float descender = 0;  // negative: below the baseline
        float lineHeight = 0;
    };

    ~Font() override;

    /// Null (and `error` filled) when the file cannot be read as a font.
    static std::shared_ptr<Font> Load(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Font> FromMemory(std::vector<uint8_t> bytes, const std::string& name,
                                            std::string* error = nullptr);

    /// The font UI text uses when none is set: the path in settings ("uiFontPath"), else the one set
    /// here, else DejaVu Sans from its Debian package. Null, with one logged error, when none loads.
    static Font* Default();
    static void DefaultPath(const std::string& path);
    static constexpr const char* kInstalledPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    /// The glyph of a code point at a pixel size; a font without the character gives its missing-glyph box.
    const Glyph& GetGlyph(char32_t codePoint, int pixelSize, bool bold);
    LineMetrics Metrics(int pixelSize);
    /// Sends glyphs drawn since the last call to their textures.
    void ApplyPages();

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

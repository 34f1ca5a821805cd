/*
 * Computes new colours from the ones passed in, which stay unchanged. The single-channel adders go
 * through the matching setter, so the clamping sits there, while the colour code is built from
 * rounded bytes and then cut with Slice.
 */
#include "foundation/Extensions/ColorExtensions.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace {

/// clamp01(c) x 255, halves to the even byte (the default rounding mode of nearbyint); NaN writes 0.
uint32_t ToByte(float channel) {
    const float clamped = engine::Mathf::Clamp01(channel);
    // Converting NaN to an integer is undefined behaviour, so it has to be caught before the cast.
    if (std::isnan(clamped)) return 0;
    // A channel of 0.5 gives 127.5, which rounds to the even 128.
    return static_cast<uint32_t>(std::nearbyint(clamped * 255.0f));
}

}  // namespace

engine::Color ColorExtensions::Add(const engine::Color& c1, const engine::Color& c2) {
    using engine::Mathf;
    return {Mathf::Clamp01(c1.r + c2.r), Mathf::Clamp01(c1.g + c2.g), Mathf::Clamp01(c1.b + c2.b),
            Mathf::Clamp01(c1.a + c2.a)};
}

// Red 0.8 plus 0.5 makes 1.3, stored as 1; a negative f subtracts, down to 0.
engine::Color ColorExtensions::AddR(const engine::Color& c, float f) { return SetR(c, c.r + f); }
engine::Color ColorExtensions::AddG(const engine::Color& c, float f) { return SetG(c, c.g + f); }
engine::Color ColorExtensions::AddB(const engine::Color& c, float f) { return SetB(c, c.b + f); }
engine::Color ColorExtensions::AddA(const engine::Color& c, float f) { return SetA(c, c.a + f); }

// Only the written channel is clamped; the other three pass through even when outside 0..1.
engine::Color ColorExtensions::SetR(const engine::Color& c, float f) {
    return {engine::Mathf::Clamp01(f), c.g, c.b, c.a};
}
engine::Color ColorExtensions::SetG(const engine::Color& c, float f) {
    return {c.r, engine::Mathf::Clamp01(f), c.b, c.a};
}
engine::Color ColorExtensions::SetB(const engine::Color& c, float f) {
    return {c.r, c.g, engine::Mathf::Clamp01(f), c.a};
}
engine::Color ColorExtensions::SetA(const engine::Color& c, float f) {
    return {c.r, c.g, c.b, engine::Mathf::Clamp01(f)};
}

std::string ColorExtensions::ToColorCode(const engine::Color& color) {
    // The leading 1 keeps the zeros of a dark red; it is sliced off again.
    const uint32_t code = 0x01000000u | (ToByte(color.r) << 16) | (ToByte(color.g) << 8) | ToByte(color.b);
    // Seven digits and the terminator fit.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(code));
    // Red byte 8 alone prints as 1080000, and dropping the 1 leaves 080000.
    return "#" + Slice(digits, 1);
}

std::string ColorExtensions::Slice(std::string_view aString, int num) {
    if (num < 0) throw std::invalid_argument("ColorExtensions.Slice: num must not be negative");
    size_t at = 0;
    for (int skipped = 0; skipped < num && at < aString.size(); ++skipped) {
        // Steps over a lead byte, then its UTF-8 continuation bytes (10xxxxxx), so the cut never
        // splits a valid character.
        ++at;
        while (at < aString.size() && (static_cast<unsigned char>(aString[at]) & 0xC0) == 0x80) ++at;
    }
    return std::string(aString.substr(at));
}

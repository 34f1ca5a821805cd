/*
 * Converts colors between float components, bytes and hex text. Both ToHex and the Color32
 * constructor go through ToByte, so they round alike, while FromHex builds a Color32 and widens it
 * to floats.
 */
#include "engine/math/Color.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint8_t ToByte(float v) {
    // NaN would pass through Clamp01, and casting it to a byte is undefined.
    if (std::isnan(v)) return 0;
    // Ties go to the even byte: 0.5 * 255 = 127.5 becomes 128.
    return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
    if (hex[0] != '#') return std::nullopt;
    // Alpha starts at 255 so that the seven-character form comes out opaque.
    std::array<uint8_t, 4> bytes = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        int hi = HexDigit(hex[1 + i * 2]);
        int lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color32(bytes[0], bytes[1], bytes[2], bytes[3]).ToColor();
}

std::string Color::ToHex(bool withAlpha) const {
    // Nine characters for the long form plus the terminator.
    std::array<char, 10> buffer{};
    if (withAlpha) {
        std::snprintf(buffer.data(), buffer.size(), "#%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    } else {
        std::snprintf(buffer.data(), buffer.size(), "#%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b));
    }
    return buffer.data();
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
    t = Mathf::Clamp01(t);
    auto mix = [t](uint8_t p, uint8_t q) {
        // q - p is computed as int, so it may be negative. The cast truncates instead of rounding:
        // 0 to 255 at t = 0.5 gives 127.
        return static_cast<uint8_t>(static_cast<float>(p) + static_cast<float>(q - p) * t);
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

}  // namespace engine

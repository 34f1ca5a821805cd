#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

/// RGBA in bytes.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    /// Each component clamped to [0, 1], scaled to 255 and rounded half to even.
    explicit Color32(const Color& c);
    explicit constexpr operator Color() const { return ToColor(); }
    constexpr Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }

    friend constexpr bool operator==(const Color32&, const Color32&) = default;

    static Color32 Lerp(const Color32& x, const Color32& y, float t);
};

}  // namespace engine

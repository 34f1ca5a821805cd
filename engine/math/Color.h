/*
 * Defines a float color value with constexpr arithmetic, comparison and interpolation, plus
 * conversion to and from hex text. Operators treat alpha like the other three components and never
 * clamp, so intermediate results may leave [0, 1]. Limiting to that range happens only on
 * conversion to bytes, which ToHex goes through.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector4.h"

namespace engine {

/// Linear RGBA with components nominally in [0, 1]; the default is all zero (transparent black).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Alpha defaults to 1, so a color built from three components is opaque, unlike a
    // default-constructed one.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Same value as the default constructor; Black differs from it only in alpha.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // Maps r, g, b, a to x, y, z, w in that order; FromVector4 is the exact inverse.
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    static constexpr Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

    // Alpha is summed too: White() + White() has 2 in all four components.
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    /// Component-wise.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Scales alpha along with the rest, so halving an opaque color also makes it half transparent.
    friend constexpr Color operator*(const Color& c, float d) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
    friend constexpr Color operator*(float d, const Color& c) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
    friend constexpr Color operator/(const Color& c, float d) { return {c.r / d, c.g / d, c.b / d, c.a / d}; }
    constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
    constexpr Color& operator-=(const Color& o) { return *this = *this - o; }
    constexpr Color& operator*=(const Color& o) { return *this = *this * o; }
    constexpr Color& operator*=(float d) { return *this = *this * d; }

    /// Approximate, like Vector4.
    friend constexpr bool operator==(const Color& x, const Color& y) { return x.ToVector4() == y.ToVector4(); }
    // Exact comparison, for when the tolerance of operator== would hide a small change. A NaN
    // component makes a color unequal even to itself.
    static constexpr bool Equals(const Color& x, const Color& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }

    // Extrapolates when t is outside [0, 1]: from 0.2 to 0.6 at t = 1.5 gives 0.2 + 0.4 * 1.5 =
    // 0.8.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Limits t, not the components, so endpoints outside [0, 1] are still blended as they are.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    /// "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    /// "#RRGGBBAA" (or "#RRGGBB" without alpha) in upper case, each component rounded to a byte.
    std::string ToHex(bool withAlpha = true) const;
};

}  // namespace engine

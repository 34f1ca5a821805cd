/*
 * Integer counterpart of Vector2 with exact arithmetic and comparison, converted to floats only on
 * request through ToVector2.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Components are plain signed ints, so a result outside int's range is undefined behaviour.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }

    // Floats hold integers exactly up to 16777216; larger components may be rounded.
    constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    friend constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(const Vector2Int& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2Int operator*(const Vector2Int& a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, const Vector2Int& a) { return {a.x * d, a.y * d}; }
    // Compares x and y exactly, with no tolerance as in Vector2.
    friend constexpr bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

}  // namespace engine

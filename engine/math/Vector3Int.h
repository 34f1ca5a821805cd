/*
 * Integer counterpart of Vector3 with exact component-wise arithmetic and equality.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Signed overflow in the operators is undefined behaviour, so components must leave room for the
// result.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    // z may be left out: Vector3Int(3, 4) is (3, 4, 0).
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }

    friend constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    // The lowest int has no positive counterpart, so it must not be negated.
    friend constexpr Vector3Int operator-(const Vector3Int& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3Int operator*(const Vector3Int& a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int d, const Vector3Int& a) { return {a.x * d, a.y * d, a.z * d}; }
    // Exact on all three components, unlike the tolerant Vector3 comparison.
    friend constexpr bool operator==(const Vector3Int&, const Vector3Int&) = default;
};

}  // namespace engine

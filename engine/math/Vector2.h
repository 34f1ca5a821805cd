/*
 * Small float vector type for 2D maths, with most of the work defined inline and constexpr so it
 * can run at compile time. Arithmetic returns new values, and the compound operators are built on
 * the binary ones. Two notions of equality live side by side: operator== tolerates a small
 * distance, while Equals compares components exactly. Lerp clamps its factor and then hands over
 * to LerpUnclamped.
 */
#pragma once

#include <stdexcept>

namespace engine {

// A forward declaration is enough for FromXY's reference parameter. Vector3.h includes this
// header, so including it back would make a cycle.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    /// Vectors closer than this squared distance compare equal.
    static constexpr float kEqualSqrDistance = 9.99999944e-11f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    /// The x and y of a Vector3, dropping z.
    static Vector2 FromXY(const Vector3& v);

    // Returns a reference, so v[1] = 3.0f writes y. An index other than 0 or 1 throws, and inside
    // a constant expression that throw becomes a compile error.
    constexpr float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Vector2 index out of range");
        }
    }
    // Reuses the switch above; const is cast away only to read, and returning by value keeps
    // callers from writing through it.
    constexpr float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator+(const Vector2& a) { return a; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    // No check for zero: with IEEE floats a zero divisor gives infinities or NaN, not an
    // exception.
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    /// Component-wise.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    // The sum is complete before the assignment, so v += v works.
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }

    /// Approximate: true when the squared distance is below kEqualSqrDistance.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        // The limit is a distance of about 1e-5. (0, 0) and (0.000009, 0) are 8.1e-11 apart
        // squared and compare equal; at 0.00002 the result is 4e-10 and they differ. A vector
        // holding NaN is unequal even to itself.
        return (a - b).SqrMagnitude() < kEqualSqrDistance;
    }
    /// Exact component comparison.
    static constexpr bool Equals(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const;
    /// Zero when the length is 1e-5 or less.
    Vector2 Normalized() const;

    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    // A t outside [0, 1] extrapolates: from (0, 0) to (10, 20), t = 1.5 gives (15, 30).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    /// Unsigned angle in degrees, in [0, 180].
    static float Angle(const Vector2& from, const Vector2& to);
    /// Positive when `to` is counter-clockwise from `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    // When either component is NaN the comparison fails and b's component is taken.
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
};

namespace math {

/// Unit vector, or fallback when the squared length is at or below the smallest normal float.
Vector2 NormalizeSafe(const Vector2& v, const Vector2& fallback = Vector2::Zero());

}  // namespace math

}  // namespace engine

#pragma once

#include <array>

#include "engine/math/Vector3.h"

namespace engine {

/// A rotation. Angles are in degrees; with y up and left-handed axes, a positive turn about +y turns +z
/// towards +x. Euler angles apply Z first, then X, then Y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// Rotations whose dot product exceeds this compare equal.
    static constexpr float kEqualDot = 1.0f - 1e-6f;

    /// The rotation as a 3x3 matrix, row by row (rotating a vector and building a transform matrix share it).
    static std::array<float, 9> RotationMatrix(const Quaternion& q);

    /// Identity, since an all-zero quaternion rotates nothing sensibly.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Composition: (a * b) applies b first, then a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(const Quaternion& q, const Vector3& v);
    Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }

    /// Approximate: the dot product exceeds kEqualDot. q and -q are the same rotation but do not compare equal.
    friend bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > kEqualDot; }
    static constexpr bool Equals(const Quaternion& a, const Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Each angle in [0, 360); x in [0, 90] or [270, 360). At the poles z is 0 and y carries the turn.
    Vector3 EulerAngles() const;

    /// A zero axis gives the identity.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    struct AngleAndAxis {
        float angle;
        Vector3 axis;
    };
    /// Angle in [0, 360]; the identity reports axis (1, 0, 0).
    AngleAndAxis ToAngleAxis() const;

    /// Rotation whose +z faces forward and whose +y is as close to up as possible. A zero forward gives the
    /// identity; an up parallel to forward falls back to the shortest turn from +z.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    /// Shortest rotation turning one direction into another; identity when either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// Conjugate; exact for unit quaternions.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    constexpr Quaternion Inverse() const { return Inverse(*this); }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);

    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised component blend along the shorter way; t is clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    /// Identity when the length is (nearly) zero.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
};

}  // namespace engine

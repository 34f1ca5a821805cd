/*
 * Implements the Vector3 operations that need square roots or trigonometry. They share a pattern:
 * test for a length too small to divide by, return a defined fallback, and otherwise divide.
 * Cosines are clamped before acos, since rounding can push them just past 1 and acos would then
 * give NaN.
 */
#include "engine/math/Vector3.h"

#include <cfloat>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Crossing with Up gives nearly nothing when unit is almost parallel to it, so Right is tried
// instead. For unit = (0, 1, 0) the result is (0, 0, -1).
Vector3 AnyPerpendicular(const Vector3& unit) {
    Vector3 p = Vector3::Cross(unit, Vector3::Up());
    if (p.SqrMagnitude() < 1e-6f) p = Vector3::Cross(unit, Vector3::Right());
    return p.Normalized();
}

}  // namespace

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
    float mag = Magnitude();
    return mag > 1e-5f ? *this / mag : Zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Turns dirA towards dirB within their common plane while the length changes linearly. From (2, 0,
// 0) to (0, 4, 0) at t = 0.5, the angle is 45 degrees and the length 3, giving about (2.12, 2.12,
// 0).
Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float lengthA = a.Magnitude();
    float lengthB = b.Magnitude();
    // A zero vector has no direction to turn from or to.
    if (lengthA < 1e-6f || lengthB < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / lengthA;
    Vector3 dirB = b / lengthB;
    float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    // The part of dirB at right angles to dirA; it vanishes when the directions are parallel or
    // opposite.
    Vector3 ortho = dirB - dirA * dot;
    if (ortho.SqrMagnitude() < 1e-12f) {
        if (dot > 0.0f) return LerpUnclamped(a, b, t);
        // Opposite directions define no single plane to turn in, so one is picked.
        ortho = AnyPerpendicular(dirA);
    } else {
        ortho = ortho / ortho.Magnitude();
    }
    float angle = std::acos(dot) * t;
    Vector3 dir = dirA * std::cos(angle) + ortho * std::sin(angle);
    return dir * (lengthA + (lengthB - lengthA) * t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 diff = target - current;
    float sqr = diff.SqrMagnitude();
    // Squaring loses the sign, hence the separate test: a negative delta moves away from the
    // target. The zero test prevents 0 / 0 below.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + diff / std::sqrt(sqr) * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) return Zero();
    // Dividing by the squared length lets onNormal have a length other than one: (3, 4, 0) onto
    // (2, 0, 0) gives 6 / 4 * 2 = 3 along x.
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    float sqr = Dot(planeNormal, planeNormal);
    if (sqr < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

namespace math {

// Accepts far shorter vectors than Normalized: a length of 1e-6 is still scaled to unit length
// here, but becomes zero there.
Vector3 NormalizeSafe(const Vector3& v, const Vector3& fallback) {
    float sqr = v.SqrMagnitude();
    return sqr <= FLT_MIN ? fallback : v / std::sqrt(sqr);
}

}  // namespace math

}  // namespace engine

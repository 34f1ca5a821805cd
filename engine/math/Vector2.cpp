/*
 * Implements the Vector2 operations that need square roots, arc cosines or Vector3, with checks
 * that give zero-length input a defined result instead of a division by zero.
 */
#include "engine/math/Vector2.h"

#include <cfloat>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

Vector2 Vector2::FromXY(const Vector3& v) { return {v.x, v.y}; }

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
    float mag = Magnitude();
    return mag > 1e-5f ? *this / mag : Zero();
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 diff = target - current;
    float sqr = diff.SqrMagnitude();
    // Returning target itself prevents overshoot and a zero divisor. A negative step skips the
    // distance test and moves away from target.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + diff / std::sqrt(sqr) * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The 2D cross product gives the turn's direction: from +x to +y is +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

namespace math {

Vector2 NormalizeSafe(const Vector2& v, const Vector2& fallback) {
    float sqr = v.SqrMagnitude();
    // Normalises far shorter vectors than Normalized, which returns zero at lengths up to 1e-5.
    return sqr <= FLT_MIN ? fallback : v / std::sqrt(sqr);
}

}  // namespace math

}  // namespace engine

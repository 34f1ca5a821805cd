/*
 * Stateless arithmetic on 3D vectors, with helpers for signed angles, axis rotations and random
 * directions. The angle functions reduce their input to two plane vectors and end in TargetAngle,
 * so the sign convention is set in one place. Rotations in degrees convert and call their radian
 * counterparts, and Rotate chains three of them. Distance tests compare squares throughout.
 */
#include "foundation/Extensions/Vector3Extensions.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <cmath>

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

float Square(float f) { return f * f; }

// Ties are settled by Mathf::Round: 2.5 becomes 2 and 3.5 becomes 4. This wrapper changes zero
// results alone, so -0.4 gives -0.
float RoundHalfEven(float s) {
    const float r = Mathf::Round(s);
    // Keeps the sign of a negative value that rounds to zero.
    return r == 0.0f ? std::copysign(0.0f, s) : r;
}

}  // namespace

Vector2 Vector3Extensions::ToVector2XZ(const Vector3& v) { return {v.x, v.z}; }
Vector2 Vector3Extensions::ToVector2(const Vector3& v) { return {v.x, v.y}; }
Vector3 Vector3Extensions::SetX(const Vector3& v, float f) { return {f, v.y, v.z}; }
Vector3 Vector3Extensions::SetY(const Vector3& v, float f) { return {v.x, f, v.z}; }
Vector3 Vector3Extensions::SetZ(const Vector3& v, float f) { return {v.x, v.y, f}; }
Vector3 Vector3Extensions::AddX(const Vector3& v, float f) { return {v.x + f, v.y, v.z}; }
Vector3 Vector3Extensions::AddY(const Vector3& v, float f) { return {v.x, v.y + f, v.z}; }
Vector3 Vector3Extensions::AddZ(const Vector3& v, float f) { return {v.x, v.y, v.z + f}; }
Vector3 Vector3Extensions::MulX(const Vector3& v, float f) { return {v.x * f, v.y, v.z}; }
Vector3 Vector3Extensions::MulY(const Vector3& v, float f) { return {v.x, v.y * f, v.z}; }
Vector3 Vector3Extensions::MulZ(const Vector3& v, float f) { return {v.x, v.y, v.z * f}; }
Vector3 Vector3Extensions::Center(const Vector3& a, const Vector3& b) { return a + (b - a) * 0.5f; }
float Vector3Extensions::MagnitudeNotSqrt(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
Vector3 Vector3Extensions::Mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vector3 Vector3Extensions::Div(const Vector3& a, const Vector3& b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }

bool Vector3Extensions::NearCheckX(const Vector3& a, const Vector3& b, float max) {
    // Squaring also removes the sign of the difference, so the order of a and b does not matter:
    // -3 against a max of 3 passes as 9 <= 9.
    return Square(a.x - b.x) <= Square(max);
}
bool Vector3Extensions::NearCheckY(const Vector3& a, const Vector3& b, float max) {
    return Square(a.y - b.y) <= Square(max);
}
bool Vector3Extensions::NearCheckZ(const Vector3& a, const Vector3& b, float max) {
    return Square(a.z - b.z) <= Square(max);
}
bool Vector3Extensions::NearCheck(const Vector3& a, const Vector3& b, float max) {
    return MagnitudeNotSqrt(a - b) <= Square(max);
}
bool Vector3Extensions::NearCheck(const Vector3& a, const Vector3& b, float min, float max) {
    const float d = MagnitudeNotSqrt(a - b);
    // Accepts the shell between two spheres: for min 2 and max 5 the squared distance must lie in
    // 4..25, so a point too close fails as well.
    return Square(min) <= d && d <= Square(max);
}

float Vector3Extensions::ForwardToTargetPositionXZAngle(const Vector3& position, const Vector3& forward,
                                                        const Vector3& targetPosition) {
    return ForwardToTargetPositionXZAngle(position, ToVector2XZ(forward), targetPosition);
}

float Vector3Extensions::ForwardToTargetPositionXZAngle(const Vector3& position, const Vector2& forward,
                                                        const Vector3& targetPosition) {
    // Height plays no part in the result, because y is dropped from the difference before the
    // angle is taken.
    return TargetAngle(forward, ToVector2XZ(targetPosition - position));
}

float Vector3Extensions::ForwardToVectorXZAngle(const Vector3& forward, const Vector3& vector) {
    return ForwardToVectorXZAngle(ToVector2XZ(forward), vector);
}

float Vector3Extensions::ForwardToVectorXZAngle(const Vector2& forward, const Vector3& vector) {
    return TargetAngle(forward, ToVector2XZ(vector));
}

float Vector3Extensions::ForwardToTargetPositionAngle(const Vector2& position, const Vector2& forward,
                                                      const Vector2& targetPosition) {
    return TargetAngle(forward, targetPosition - position);
}

float Vector3Extensions::TargetAngle(const Vector2& vector, const Vector2& targetVector) {
    const Vector2 f = vector.Normalized();
    const Vector2 d = targetVector.Normalized();
    // The operands run target first, the reverse of Vector2Extensions::Cross(vector,
    // targetVector), which makes clockwise positive. From (0, 1) to (1, 0) cross is 1 and dot is
    // 0, giving 90; the other way round gives -90.
    const float cross = d.x * f.y - d.y * f.x;
    const float dot = d.x * f.x + d.y * f.y;
    // Atan2 uses the signs of both values, so it tells left from right and front from behind; the
    // dot product alone would lose the side.
    return Mathf::Atan2(cross, dot) * Mathf::Rad2Deg;
}

Vector3 Vector3Extensions::RotateZDeg(const Vector3& v, float angle) { return RotateZRad(v, angle * Mathf::Deg2Rad); }
Vector3 Vector3Extensions::RotateXDeg(const Vector3& v, float angle) { return RotateXRad(v, angle * Mathf::Deg2Rad); }
Vector3 Vector3Extensions::RotateYDeg(const Vector3& v, float angle) { return RotateYRad(v, angle * Mathf::Deg2Rad); }

Vector3 Vector3Extensions::RotateZRad(const Vector3& v, float angle) {
    const float c = Mathf::Cos(angle);
    const float s = Mathf::Sin(angle);
    // Counter-clockwise in XY, the opposite sense to TargetAngle: turning a forward vector onto
    // its target with this function takes the negated angle.
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vector3 Vector3Extensions::RotateXRad(const Vector3& v, float angle) {
    const float c = Mathf::Cos(angle);
    const float s = Mathf::Sin(angle);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

Vector3 Vector3Extensions::RotateYRad(const Vector3& v, float angle) {
    const float c = Mathf::Cos(angle);
    const float s = Mathf::Sin(angle);
    // The minus sits on the x term here, unlike in the other two rotations. (0, 0, 1) turned by 90
    // degrees gives (1, 0, 0), the same sense as the XZ angle functions, so their result can be
    // passed on without a sign change.
    return {v.z * s + v.x * c, v.y, v.z * c - v.x * s};
}

Vector3 Vector3Extensions::Rotate(const Vector3& v, const Vector3& eulerAngles) {
    // The innermost call acts first, and the order matters. For (1, 0, 0) and angles (90, 0, 90),
    // z gives (0, 1, 0) and x then gives (0, 0, 1); with x first the result would be (0, 1, 0).
    return RotateYDeg(RotateXDeg(RotateZDeg(v, eulerAngles.z), eulerAngles.x), eulerAngles.y);
}

Vector3 Vector3Extensions::FixIfNaN(const Vector3& v) {
    return {std::isnan(v.x) ? 0.0f : v.x, std::isnan(v.y) ? 0.0f : v.y, std::isnan(v.z) ? 0.0f : v.z};
}

Vector3 Vector3Extensions::Min(const Vector3& a, const Vector3& b) {
    // Picks a whole vector by length and does not mix components: (3, 0, 0) and (1, 1, 1) compare
    // as 9 against 3, so the second is returned. A NaN length makes the comparison false and
    // yields b.
    return MagnitudeNotSqrt(a) < MagnitudeNotSqrt(b) ? a : b;
}

Vector3 Vector3Extensions::Max(const Vector3& a, const Vector3& b) {
    return MagnitudeNotSqrt(a) > MagnitudeNotSqrt(b) ? a : b;
}

Vector3 Vector3Extensions::Round(const Vector3& a, const Vector3& b) {
    // Rounding follows the addition: 0.4 + 0.4 gives 1, while rounding each part first would give
    // 0.
    return {RoundHalfEven(a.x + b.x), RoundHalfEven(a.y + b.y), RoundHalfEven(a.z + b.z)};
}

Vector3 Vector3Extensions::RandomInsideCone(const Vector3& v, const Vector3& up, const Vector3& forward,
                                            float conicAngle) {
    const float r1 = engine::Random::Range(0.0f, 360.0f);
    // The tilt is uniform in angle, not in area, so for v along forward the results crowd towards
    // the axis.
    const float r2 = engine::Random::Range(0.0f, conicAngle);
    const engine::Quaternion q1 = engine::Quaternion::AngleAxis(r1, forward);
    const engine::Quaternion q2 = engine::Quaternion::AngleAxis(r2, up);
    // The right-hand factor acts first: tilt about up, then spin about forward. With v along
    // forward, spinning first would leave v as it was, and the tilt would then spread the results
    // over a flat arc instead of a cone.
    return (q1 * q2) * v;
}

Vector3 Vector3Extensions::RandomInsideCone(const Vector3& v, const engine::Transform& t, float conicAngle) {
    return RandomInsideCone(v, t.Up(), t.Forward(), conicAngle);
}

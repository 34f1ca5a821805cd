/*
 * Stateless arithmetic on 2D vectors: inputs come in by const reference and results go out as new
 * values, so no argument changes. The rotations in degrees and the random ones first work out an
 * angle in radians and then hand over to RotateRad, which holds the one rotation formula. The
 * random ones depend on the engine's generator as well as on their arguments.
 */
#include "foundation/Extensions/Vector2Extensions.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

using engine::Vector2;
using engine::Vector3;

Vector3 Vector2Extensions::ToVector3XZ(const Vector2& v) { return {v.x, 0.0f, v.y}; }

// Positive when b lies counter-clockwise of a: (1, 0) with (0, 1) gives 1, and the swapped order
// gives -1.
float Vector2Extensions::Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

float Vector2Extensions::Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }

Vector2 Vector2Extensions::RotateDeg(const Vector2& v, float angle) {
    return RotateRad(v, angle * engine::Mathf::Deg2Rad);
}

Vector2 Vector2Extensions::RotateRad(const Vector2& v, float angle) {
    const float c = engine::Mathf::Cos(angle);
    const float s = engine::Mathf::Sin(angle);
    // (1, 0) turned by a quarter circle has c = 0 and s = 1 and gives (0, 1), up to rounding.
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 Vector2Extensions::RandomRotateDeg(const Vector2& v, float randomAngle) {
    const float bound = randomAngle * engine::Mathf::Deg2Rad;
    return RotateRad(v, engine::Random::Range(-bound, bound));
}

Vector2 Vector2Extensions::RandomRotateRad(const Vector2& v, float randomAngle) {
    return RotateRad(v, engine::Random::Range(-randomAngle, randomAngle));
}

bool Vector2Extensions::NearCheck(const Vector2& a, const Vector2& b, float max) {
    // Both sides stay squared, which saves the square root.
    return (a - b).SqrMagnitude() <= max * max;
}

float Vector2Extensions::MagnitudeNotSqrt(const Vector2& v) { return v.x * v.x + v.y * v.y; }

Vector2 Vector2Extensions::SetX(const Vector2& v, float f) { return {f, v.y}; }
Vector2 Vector2Extensions::SetY(const Vector2& v, float f) { return {v.x, f}; }
Vector2 Vector2Extensions::Set(const Vector2&, float f) { return {f, f}; }
Vector2 Vector2Extensions::AddX(const Vector2& v, float f) { return {v.x + f, v.y}; }
Vector2 Vector2Extensions::AddY(const Vector2& v, float f) { return {v.x, v.y + f}; }
Vector2 Vector2Extensions::Add(const Vector2& v, float f) { return {v.x + f, v.y + f}; }
Vector2 Vector2Extensions::MulX(const Vector2& v, float f) { return {v.x * f, v.y}; }
Vector2 Vector2Extensions::MulY(const Vector2& v, float f) { return {v.x, v.y * f}; }
Vector2 Vector2Extensions::Mul(const Vector2& v, float f) { return {v.x * f, v.y * f}; }
Vector2 Vector2Extensions::Mul(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
// With IEEE floats a zero divisor yields infinity, or NaN for 0 / 0.
Vector2 Vector2Extensions::Div(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }

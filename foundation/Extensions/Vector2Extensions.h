#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

/// Value functions over 2D vectors. Angles in degrees unless the name ends in Rad.
class Vector2Extensions {
public:
    /// (x, 0, y).
    static engine::Vector3 ToVector3XZ(const engine::Vector2& v);
    static float Cross(const engine::Vector2& a, const engine::Vector2& b);
    static float Dot(const engine::Vector2& a, const engine::Vector2& b);
    /// Counter-clockwise for a positive angle.
    static engine::Vector2 RotateDeg(const engine::Vector2& v, float angle);
    static engine::Vector2 RotateRad(const engine::Vector2& v, float angle);
    /// By an angle drawn from the engine's shared generator within ±randomAngle.
    static engine::Vector2 RandomRotateDeg(const engine::Vector2& v, float randomAngle);
    static engine::Vector2 RandomRotateRad(const engine::Vector2& v, float randomAngle);
    /// Squared distance ≤ max² (inclusive).
    static bool NearCheck(const engine::Vector2& a, const engine::Vector2& b, float max);
    /// Squared length.
    static float MagnitudeNotSqrt(const engine::Vector2& v);
    static engine::Vector2 SetX(const engine::Vector2& v, float f);
    static engine::Vector2 SetY(const engine::Vector2& v, float f);
    /// (f, f).
    static engine::Vector2 Set(const engine::Vector2& v, float f);
    static engine::Vector2 AddX(const engine::Vector2& v, float f);
    static engine::Vector2 AddY(const engine::Vector2& v, float f);
    /// f added to both components.
    static engine::Vector2 Add(const engine::Vector2& v, float f);
    static engine::Vector2 MulX(const engine::Vector2& v, float f);
    static engine::Vector2 MulY(const engine::Vector2& v, float f);
    static engine::Vector2 Mul(const engine::Vector2& v, float f);
    /// Componentwise.
    static engine::Vector2 Mul(const engine::Vector2& a, const engine::Vector2& b);
    /// Componentwise, without a check for zero divisors.
    static engine::Vector2 Div(const engine::Vector2& a, const engine::Vector2& b);
};

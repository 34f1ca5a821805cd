#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

/// Value functions over 3D vectors. Angles in degrees unless the name ends in Rad; the XZ functions read (x, y, z)
/// as the plane vector (x, z). Near checks compare squared values, inclusively.
class Vector3Extensions {
public:
    // Not of unit length: each non-zero component is 0.8509035.
    static inline const engine::Vector3 upright{0.8509035f, 0.8509035f, 0.0f};
    static inline const engine::Vector3 upleft{-0.8509035f, 0.8509035f, 0.0f};
    static inline const engine::Vector3 downright{0.8509035f, -0.8509035f, 0.0f};
    static inline const engine::Vector3 downleft{-0.8509035f, -0.8509035f, 0.0f};

    static engine::Vector2 ToVector2XZ(const engine::Vector3& v);
    static engine::Vector2 ToVector2(const engine::Vector3& v);
    static engine::Vector3 SetX(const engine::Vector3& v, float f);
    static engine::Vector3 SetY(const engine::Vector3& v, float f);
    static engine::Vector3 SetZ(const engine::Vector3& v, float f);
    static engine::Vector3 AddX(const engine::Vector3& v, float f);
    static engine::Vector3 AddY(const engine::Vector3& v, float f);
    static engine::Vector3 AddZ(const engine::Vector3& v, float f);
    static engine::Vector3 MulX(const engine::Vector3& v, float f);
    static engine::Vector3 MulY(const engine::Vector3& v, float f);
    static engine::Vector3 MulZ(const engine::Vector3& v, float f);
    /// Midpoint.
    static engine::Vector3 Center(const engine::Vector3& a, const engine::Vector3& b);
    /// Squared length.
    static float MagnitudeNotSqrt(const engine::Vector3& v);
    /// Componentwise.
    static engine::Vector3 Mul(const engine::Vector3& a, const engine::Vector3& b);
    /// Componentwise, without a check for zero divisors.
    static engine::Vector3 Div(const engine::Vector3& a, const engine::Vector3& b);

    static bool NearCheckX(const engine::Vector3& a, const engine::Vector3& b, float max);
    static bool NearCheckY(const engine::Vector3& a, const engine::Vector3& b, float max);
    static bool NearCheckZ(const engine::Vector3& a, const engine::Vector3& b, float max);
    static bool NearCheck(const engine::Vector3& a, const engine::Vector3& b, float max);
    /// min² ≤ squared distance ≤ max².
    static bool NearCheck(const engine::Vector3& a, const engine::Vector3& b, float min, float max);

    // Signed angles in (−180, 180]: positive when the target lies clockwise of the forward direction (in XZ seen
    // from above: on its right, the turn about +y that brings forward onto it). A direction of length 1e-5 or less
    // counts as zero.
    static float ForwardToTargetPositionXZAngle(const engine::Vector3& position, const engine::Vector3& forward,
                                                const engine::Vector3& targetPosition);
    static float ForwardToTargetPositionXZAngle(const engine::Vector3& position, const engine::Vector2& forward,
                                                const engine::Vector3& targetPosition);
    static float ForwardToVectorXZAngle(const engine::Vector3& forward, const engine::Vector3& vector);
    static float ForwardToVectorXZAngle(const engine::Vector2& forward, const engine::Vector3& vector);
    static float ForwardToTargetPositionAngle(const engine::Vector2& position, const engine::Vector2& forward,
                                              const engine::Vector2& targetPosition);
    static float TargetAngle(const engine::Vector2& vector, const engine::Vector2& targetVector);

    /// Turns x towards y.
    static engine::Vector3 RotateZDeg(const engine::Vector3& v, float angle);
    /// Turns y towards z.
    static engine::Vector3 RotateXDeg(const engine::Vector3& v, float angle);
    /// Turns z towards x.
    static engine::Vector3 RotateYDeg(const engine::Vector3& v, float angle);
    static engine::Vector3 RotateZRad(const engine::Vector3& v, float angle);
    static engine::Vector3 RotateXRad(const engine::Vector3& v, float angle);
    static engine::Vector3 RotateYRad(const engine::Vector3& v, float angle);
    /// About z, then x, then y.
    static engine::Vector3 Rotate(const engine::Vector3& v, const engine::Vector3& eulerAngles);

    /// NaN components become 0; infinite ones stay.
    static engine::Vector3 FixIfNaN(const engine::Vector3& v);
    /// The shorter one; b when they are of equal length.
    static engine::Vector3 Min(const engine::Vector3& a, const engine::Vector3& b);
    /// The longer one; b when they are of equal length.
    static engine::Vector3 Max(const engine::Vector3& a, const engine::Vector3& b);
    /// Each component of a + b rounded to the nearest integer, halves to even.
    static engine::Vector3 Round(const engine::Vector3& a, const engine::Vector3& b);

    /// v turned about up by a random angle within conicAngle, then about forward by a random angle within 360,
    /// drawn from the engine's shared generator.
    static engine::Vector3 RandomInsideCone(const engine::Vector3& v, const engine::Vector3& up,
                                            const engine::Vector3& forward, float conicAngle);
    static engine::Vector3 RandomInsideCone(const engine::Vector3& v, const engine::Transform& t, float conicAngle);
};

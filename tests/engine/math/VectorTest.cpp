/*
 * Fixes the numeric contract of the vector types: tolerances, length thresholds, clamping, and
 * what comes back when an input has no direction. Two comparisons are used on purpose. Equals is
 * exact and serves where a result must come out bit for bit, such as a clamped end point or a zero
 * fallback, while Near and EXPECT_NEAR serve where roots or trigonometry round. The cases share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <stdexcept>

#include "MathTestSupport.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

using namespace engine;

TEST(VectorTest, Equality_IsApproximateButEqualsIsExact) {
    Vector3 a(1, 2, 3);
    // The difference of 1e-6 is inside the tolerance of ==, while the 2e-5 used below is outside
    // it. Changing the tolerance beyond either value breaks one of these pairs.
    Vector3 b(1.000001f, 2, 3);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(Vector3::Equals(a, b));
    EXPECT_TRUE(a != Vector3(1.00002f, 2, 3));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2.000001f));
    EXPECT_FALSE(Vector2(1, 2) == Vector2(1, 2.00002f));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000001f));
}

TEST(VectorTest, Normalize_AtAndBelowTheLengthThreshold_GivesZero) {
    // Lengths on both sides of 1e-5 are tried: 0.9e-5 collapses to exactly zero, and 1.1e-5 gives
    // an exact unit axis.
    EXPECT_TRUE(Vector3::Equals(Vector3(0.9e-5f, 0, 0).Normalized(), Vector3::Zero()));
    EXPECT_TRUE(Vector3::Equals(Vector3(1.1e-5f, 0, 0).Normalized(), Vector3::Right()));
    EXPECT_TRUE(Vector2::Equals(Vector2(0, 0.9e-5f).Normalized(), Vector2::Zero()));
    EXPECT_TRUE(Vector2::Equals(Vector2(0, 1.1e-5f).Normalized(), Vector2::Up()));
    Vector3 v(3, 0, 4);
    v.Normalize();
    EXPECT_TRUE(Near(v, {0.6f, 0, 0.8f}));
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).Magnitude(), 5.0f);
}

TEST(VectorTest, NormalizeSafe_OnlySquaredLengthsAtOrBelowFltMinFallBack) {
    // 2^-63 squared is exactly FLT_MIN.
    const float atLimit = std::ldexp(1.0f, -63);
    // An assertion that stops the test, because the next check only probes the boundary if the
    // square, 2^-126, is FLT_MIN to the bit.
    ASSERT_EQ(atLimit * atLimit, FLT_MIN);
    const Vector3 fallback(0, 0, 7);
    EXPECT_TRUE(Vector3::Equals(math::NormalizeSafe(Vector3(atLimit, 0, 0), fallback), fallback));
    // The square, about 1e-40, is below FLT_MIN. With no fallback passed, the result is the zero
    // vector.
    EXPECT_TRUE(Vector3::Equals(math::NormalizeSafe(Vector3(1e-20f, 0, 0)), Vector3::Zero()));
    // Far below the 1e-5 of Normalized(), yet still a direction here.
    EXPECT_TRUE(Near(math::NormalizeSafe(Vector3(1e-18f, 0, 0)), Vector3::Right()));
    // Just above the limit: 2^-62 squared is 2^-124, four times FLT_MIN, so the vector is
    // normalized and no fallback is used.
    EXPECT_TRUE(Near(math::NormalizeSafe(Vector3(std::ldexp(1.0f, -62), 0, 0)), Vector3::Right()));
    EXPECT_TRUE(Near(math::NormalizeSafe(Vector3(0, 3, 4)), {0, 0.6f, 0.8f}));

    EXPECT_TRUE(Vector2::Equals(math::NormalizeSafe(Vector2(atLimit, 0), Vector2::Up()), Vector2::Up()));
    Vector2 v2 = math::NormalizeSafe(Vector2(1e-18f, 0));
    EXPECT_NEAR(v2.x, 1.0f, 1e-6f);
}

TEST(VectorTest, Angle_AndItsDegenerateCases) {
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), {1, 0, 1}), 45.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), Vector3::Back()), 180.0f, 1e-4f);
    // A zero vector has no direction, so the angle is defined as exactly 0 and does not become NaN
    // from a division by zero length.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    // Dot slightly beyond 1 from rounding must not give NaN.
    EXPECT_EQ(Vector3::Angle({0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}), 0.0f);
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), {-1, 1}), 135.0f, 1e-4f);
}

TEST(VectorTest, SignedAngle_SignFollowsTheAxis) {
    // +y turns +z towards +x, so forward -> right is positive about up.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
    // Flipping the axis flips the sign while the size of the angle stays 90.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Down()), -90.0f, 1e-4f);
    // Sign of zero counts as positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Back(), Vector3::Up()), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
}

TEST(VectorTest, Slerp_TurnsDirectionAndBlendsLength) {
    // Direction and length are blended separately: halfway between the axes is 45 degrees, and
    // halfway between lengths 2 and 4 is 3. A plain Lerp would give (1, 0, 2), which has neither.
    Vector3 mid = Vector3::Slerp(Vector3::Right() * 2.0f, Vector3::Forward() * 4.0f, 0.5f);
    EXPECT_TRUE(Near(mid, Vector3(0.70710678f, 0, 0.70710678f) * 3.0f));
    // A factor of 3 is clamped to 1, so the turn ends at the target.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Right(), Vector3::Forward(), 3.0f), Vector3::Forward()));
    // Opposite directions still pass through a perpendicular at unit length.
    Vector3 half = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
    EXPECT_NEAR(half.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::Right()), 0.0f, 1e-5f);
    // With a zero start there is no direction to turn from, yet the length still blends: halfway
    // from 0 to 2 is 1, along the other vector.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Zero(), Vector3::Up() * 2.0f, 0.5f), Vector3::Up()));
}

TEST(VectorTest, LerpClampsAndMoveTowardsStopsAtTarget) {
    EXPECT_TRUE(Vector3::Equals(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), {2, 4, 6}));
    EXPECT_TRUE(Vector3::Equals(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, -1.0f), {0, 0, 0}));
    EXPECT_TRUE(Vector3::Equals(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), {3, 6, 9}));
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3.0f), {0, 0, 3}));
    // The step of 11 is longer than the distance of 10, so the target itself is returned, without
    // overshoot or rounding.
    EXPECT_TRUE(Vector3::Equals(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 11.0f), {0, 0, 10}));
    EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {4, 0}, 1.0f), {1, 0, 0}));
}

TEST(VectorTest, ProjectReflectClamp) {
    // The axis need not have unit length: the dot product 8 over the squared length 4 is 2, and 2
    // times (0, 2, 0) is (0, 4, 0).
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Vector3::Equals(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero()));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
    // A zero normal describes no plane, so nothing is removed and the input comes back unchanged,
    // whereas Project onto zero gives zero.
    EXPECT_TRUE(Vector3::Equals(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::Zero()), {3, 4, 5}));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));
    // The length is 10 and the limit 5, so each component is halved. A vector already within the
    // limit, as below, comes back exactly.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 6, 8}, 5.0f), {0, 3, 4}));
    EXPECT_TRUE(Vector3::Equals(Vector3::ClampMagnitude({0, 3, 0}, 5.0f), {0, 3, 0}));
    EXPECT_TRUE(Vector3::Equals(Vector3::Min({1, 5, -2}, {3, 0, -1}), {1, 0, -2}));
    EXPECT_TRUE(Vector3::Equals(Vector3::Max({1, 5, -2}, {3, 0, -1}), {3, 5, -1}));
    // The order of the operands matters: swapping them gives the opposite vector.
    EXPECT_TRUE(Vector3::Equals(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward()));
}

TEST(VectorTest, ConversionsAndIndexing) {
    Vector3 v = Vector2(1, 2);
    EXPECT_TRUE(Vector3::Equals(v, {1, 2, 0}));
    EXPECT_TRUE(Vector2::Equals(Vector2::FromXY({4, 5, 6}), {4, 5}));
    Vector3 w(1, 2, 3);
    w[2] = 9;
    EXPECT_EQ(w[2], 9.0f);
    EXPECT_THROW(w[3], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
    // Evaluated at compile time, so the constructors, the indexing and the integer operators used
    // here must stay constexpr or this file no longer builds.
    static_assert(Vector3(1, 2, 3)[1] == 2.0f);
    static_assert(Vector3Int(1, 2, 3) + Vector3Int::One() == Vector3Int(2, 3, 4));
    EXPECT_TRUE(Vector2::Equals(Vector2Int(3, -4).ToVector2(), {3, -4}));
}

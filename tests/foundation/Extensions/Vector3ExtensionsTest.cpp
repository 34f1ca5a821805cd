/*
 * Checks the Vector3 helpers: distance tests, signed angles on the ground plane, axis rotations,
 * rounding, NaN repair, choice by length and random directions in a cone. Tables of named cases
 * cover the edges, and several overloads are run on the same case because they must agree. Tests
 * of random results seed the shared generator first, so the draws can be repeated.
 */
#include "foundation/Extensions/Vector3Extensions.h"

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Vector2;
using engine::Vector3;
using V3 = Vector3Extensions;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(Vector3ExtensionsTest, NearChecksAreInclusiveOnSquaredBounds) {
    const Vector3 a(1, 2, 3);
    struct Case {
        const char* name;
        Vector3 b;
        float max;
        bool near;
    };
    // The points differ from a in z only, so the full distance and the z distance are equal and
    // one expected answer serves both checks.
    const Case cases[] = {
        {"EqualWithZero", a, 0.0f, true},
        {"ApartWithZero", Vector3(1, 2, 3.001f), 0.0f, false},
        {"ExactlyAtBound", Vector3(1, 2, 5), 2.0f, true},
        {"NegativeBoundActsAsPositive", Vector3(1, 2, 5), -2.0f, true},
        {"JustOutside", Vector3(1, 2, 5.01f), 2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(V3::NearCheck(a, c.b, c.max), c.near);
        EXPECT_EQ(V3::NearCheckZ(a, c.b, c.max), c.near);
    }
    // The x values differ by exactly 2, and the large gaps in y and z must not count.
    EXPECT_TRUE(V3::NearCheckX(a, Vector3(3, 100, -100), 2.0f));
    EXPECT_FALSE(V3::NearCheckY(a, Vector3(1, 4.5f, 3), 2.0f));
}

TEST(Vector3ExtensionsTest, RingNearCheckHoldsAtBothBoundsAndNeverWhenMinExceedsMax) {
    const Vector3 o;
    EXPECT_TRUE(V3::NearCheck(o, Vector3(1, 0, 0), 1.0f, 3.0f));
    EXPECT_TRUE(V3::NearCheck(o, Vector3(0, 3, 0), 1.0f, 3.0f));
    // Both bounds are squared, so -1 and -3 act as 1 and 3, and the squared distance 4 lies
    // between 1 and 9.
    EXPECT_TRUE(V3::NearCheck(o, Vector3(0, 0, 2), -1.0f, -3.0f));
    EXPECT_FALSE(V3::NearCheck(o, Vector3(0.5f, 0, 0), 1.0f, 3.0f));
    EXPECT_FALSE(V3::NearCheck(o, Vector3(3.5f, 0, 0), 1.0f, 3.0f));
    // Squared, the bounds become 9 and 4, and no distance can be at least 9 and at most 4. The
    // samples include 2 and 3, where one of the two tests holds.
    for (float d : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}) EXPECT_FALSE(V3::NearCheck(o, Vector3(d, 0, 0), -3.0f, 2.0f)) << d;
}

TEST(Vector3ExtensionsTest, SignedXZAngleIsPositiveToTheRight) {
    const Vector3 p(5, 1, 5);
    const Vector3 forward(0, 0, 1);
    struct Case {
        const char* name;
        Vector3 target;
        float angle;
    };
    // The heights differ from the position's on purpose, since only x and z count. Right is (7 -
    // 5, 5 - 5) = (2, 0), a quarter turn from +z, and straight behind is expected as 180, not
    // -180.
    const Case cases[] = {
        {"Ahead", Vector3(5, 9, 9), 0.0f},    {"Right", Vector3(7, 0, 5), 90.0f},
        {"Left", Vector3(1, 0, 5), -90.0f},   {"AtThePositionItself", p, 0.0f},
        {"Behind", Vector3(5, 0, 1), 180.0f}, {"FrontRight", Vector3(6, 0, 6), 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(V3::ForwardToTargetPositionXZAngle(p, forward, c.target), c.angle, 1e-4f);
        EXPECT_NEAR(V3::ForwardToTargetPositionXZAngle(p, Vector2(0, 1), c.target), c.angle, 1e-4f);
        EXPECT_NEAR(V3::ForwardToVectorXZAngle(forward, c.target - p), c.angle, 1e-4f);
        // The flat overload takes world x and z as the x and y of a Vector2.
        EXPECT_NEAR(V3::ForwardToTargetPositionAngle(Vector2(p.x, p.z), Vector2(0, 1), Vector2(c.target.x, c.target.z)),
                    c.angle, 1e-4f);
    }
    // The angle is the turn about +y that brings forward onto the target.
    const Vector3 target(3, 0, -2);
    // About 123.7 degrees, as the target is to the right and behind. Turning forward by it must
    // leave no angle to the target, which fixes the sign as well as the size.
    const float angle = V3::ForwardToVectorXZAngle(forward, target);
    const Vector3 turned = engine::Quaternion::AngleAxis(angle, Vector3::Up()) * forward;
    EXPECT_NEAR(V3::ForwardToVectorXZAngle(turned, target), 0.0f, 1e-3f);
    // A zero-length forward counts as zero: the angle is 0.
    EXPECT_EQ(V3::TargetAngle(Vector2(0, 0), Vector2(1, 0)), 0.0f);
}

TEST(Vector3ExtensionsTest, AxisRotationsTurnTheNamedAxes) {
    ExpectNear(V3::RotateZDeg(Vector3(1, 0, 7), 90), Vector3(0, 1, 7));
    ExpectNear(V3::RotateXDeg(Vector3(7, 1, 0), 90), Vector3(7, 0, 1));
    // A positive turn about y takes +z towards +x, the same direction in which the signed angles
    // above grow.
    ExpectNear(V3::RotateYDeg(Vector3(0, 7, 1), 90), Vector3(1, 7, 0));
    ExpectNear(V3::RotateYRad(Vector3(0, 7, 1), 3.14159265f / 2), Vector3(1, 7, 0));
    // z first, then x, then y: x→y (z), y→z (x), z→x (y).
    ExpectNear(V3::Rotate(Vector3(1, 0, 0), Vector3(90, 90, 90)), Vector3(1, 0, 0));
    // Only the stated order gives this: the z turn leaves the z axis alone, then the x turn takes
    // it to -y. With x first, the z turn would carry -y on to +x.
    ExpectNear(V3::Rotate(Vector3(0, 0, 1), Vector3(90, 0, 90)), Vector3(0, -1, 0));
}

TEST(Vector3ExtensionsTest, RoundGoesHalfToEvenAndKeepsNegativeZero) {
    // The second argument is added before rounding, so a zero vector rounds the value as it is.
    // Halves go to the even neighbour: 0.5 to 0 and 1.5 to 2.
    const Vector3 r = V3::Round(Vector3(0.5f, 1.5f, -0.5f), Vector3());
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_EQ(r.y, 2.0f);
    EXPECT_EQ(r.z, 0.0f);
    // Negative zero compares equal to zero, so only the sign bit shows that it was kept.
    EXPECT_TRUE(std::signbit(r.z));
    const Vector3 s = V3::Round(Vector3(2.0f, 3.0f, -3.0f), Vector3(0.5f, 0.5f, 0.5f));  // 2.5, 3.5, −2.5
    EXPECT_TRUE(Vector3::Equals(s, Vector3(2, 4, -2)));
    EXPECT_TRUE(Vector3::Equals(V3::Round(Vector3(1.2f, -1.7f, 0.49f), Vector3()), Vector3(1, -2, 0)));
}

TEST(Vector3ExtensionsTest, FixIfNaNRepairsNaNOnly) {
    const float inf = std::numeric_limits<float>::infinity();
    // Infinity passes through unchanged, so a caller may still get a value that is not finite.
    const Vector3 v = V3::FixIfNaN(Vector3(std::nanf(""), inf, -2));
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, inf);
    EXPECT_EQ(v.z, -2.0f);
}

TEST(Vector3ExtensionsTest, MinAndMaxPickByLengthAndTheSecondOnATie) {
    const Vector3 a(3, 0, 0);
    const Vector3 b(0, 0, -3);
    // Both vectors have length 3, and on such a tie Min and Max alike return the second argument.
    EXPECT_TRUE(Vector3::Equals(V3::Min(a, b), b));
    EXPECT_TRUE(Vector3::Equals(V3::Max(a, b), b));
    EXPECT_TRUE(Vector3::Equals(V3::Min(Vector3(1, 0, 0), b), Vector3(1, 0, 0)));
    EXPECT_TRUE(Vector3::Equals(V3::Max(Vector3(1, 0, 0), b), b));
}

TEST(Vector3ExtensionsTest, ValueHelpers) {
    const Vector3 v(1, 2, 3);
    EXPECT_TRUE(Vector2::Equals(V3::ToVector2XZ(v), Vector2(1, 3)));
    EXPECT_TRUE(Vector2::Equals(V3::ToVector2(v), Vector2(1, 2)));
    EXPECT_TRUE(Vector3::Equals(V3::SetY(v, 9), Vector3(1, 9, 3)));
    EXPECT_TRUE(Vector3::Equals(V3::AddZ(v, 1), Vector3(1, 2, 4)));
    EXPECT_TRUE(Vector3::Equals(V3::MulX(v, 4), Vector3(4, 2, 3)));
    EXPECT_TRUE(Vector3::Equals(V3::Center(v, Vector3(3, 4, 5)), Vector3(2, 3, 4)));
    EXPECT_EQ(V3::MagnitudeNotSqrt(v), 14.0f);
    EXPECT_TRUE(Vector3::Equals(V3::Div(Vector3(4, 9, 1), Vector3(2, 3, 4)), Vector3(2, 3, 0.25f)));
    // Dividing by a zero component gives infinity and raises no error.
    EXPECT_TRUE(std::isinf(V3::Div(v, Vector3(0, 1, 1)).x));
    EXPECT_EQ(V3::upleft.x, -0.8509035f);
    EXPECT_EQ(V3::downright.y, -0.8509035f);
    EXPECT_EQ(V3::upright.z, 0.0f);
}

TEST(Vector3ExtensionsTest, RandomInsideConeStaysInsideAndDrawsInOrder) {
    engine::Random::InitState(42);
    const Vector3 forward(0, 0, 1);
    const Vector3 up(0, 1, 0);
    for (int i = 0; i < 200; ++i) {
        // The vector starts on the cone's axis, so its final angle from the axis is just the
        // second draw, at most 30. Turning about the axis does not change that angle.
        const Vector3 r = V3::RandomInsideCone(forward, up, forward, 30.0f);
        EXPECT_LE(Vector3::Angle(forward, r), 30.0f + 1e-3f);
    }
    // The first draw turns about forward, the second about up.
    engine::Random::InitState(7);
    // The draws must be made in this order to match the helper's use of the generator, although
    // the second angle is applied to the vector first.
    const float r1 = engine::Random::Range(0.0f, 360.0f);
    const float r2 = engine::Random::Range(0.0f, 20.0f);
    // This vector lies off the axis, so the result depends on both turns and on their order.
    const Vector3 v(0.3f, 0.2f, 1.0f);
    const Vector3 expected = engine::Quaternion::AngleAxis(r1, forward) * (engine::Quaternion::AngleAxis(r2, up) * v);
    engine::Random::InitState(7);
    ExpectNear(V3::RandomInsideCone(v, up, forward, 20.0f), expected);
}

}  // namespace

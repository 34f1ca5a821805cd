/*
 * Checks the Vector2 helpers for products, rotations, distance tests and changes to single
 * components against values worked out by hand. The random rotations are tested by seeding the
 * shared generator twice with the same number, so the expected draw can be made first and
 * compared.
 */
#include "foundation/Extensions/Vector2Extensions.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;
using V2 = Vector2Extensions;

namespace {

void ExpectNear(const Vector2& actual, const Vector2& expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

TEST(Vector2ExtensionsTest, ProductsAndRotations) {
    EXPECT_EQ(V2::Cross(Vector2(1, 0), Vector2(0, 1)), 1.0f);
    EXPECT_EQ(V2::Cross(Vector2(0, 1), Vector2(1, 0)), -1.0f);
    EXPECT_EQ(V2::Dot(Vector2(2, 3), Vector2(4, -1)), 5.0f);
    // Positive angles turn counter-clockwise, from +x towards +y.
    ExpectNear(V2::RotateDeg(Vector2(1, 0), 90), Vector2(0, 1));
    ExpectNear(V2::RotateDeg(Vector2(0, 2), -90), Vector2(2, 0));
    ExpectNear(V2::RotateRad(Vector2(1, 1), 3.14159265f), Vector2(-1, -1));
}

TEST(Vector2ExtensionsTest, RandomRotationsDrawWithinTheBound) {
    engine::Random::InitState(11);
    const float drawn = engine::Random::Range(-45.0f * 0.017453292f, 45.0f * 0.017453292f);
    // Seeding again replays the same first value, so the helper must draw from minus to plus the
    // bound, converted to radians, to match.
    engine::Random::InitState(11);
    ExpectNear(V2::RandomRotateDeg(Vector2(1, 0), 45.0f), V2::RotateRad(Vector2(1, 0), drawn));

    engine::Random::InitState(3);
    for (int i = 0; i < 100; ++i) {
        const Vector2 r = V2::RandomRotateRad(Vector2(1, 0), 0.5f);
        // Angle returns degrees, so the bound of 0.5 radians is converted to about 28.65. The
        // small margin covers rounding.
        EXPECT_LE(Vector2::Angle(Vector2(1, 0), r), 0.5f * 57.29578f + 1e-3f);
    }
}

TEST(Vector2ExtensionsTest, NearCheckIsInclusive) {
    // A 3-4-5 triangle puts the distance exactly on the bound.
    EXPECT_TRUE(V2::NearCheck(Vector2(0, 0), Vector2(3, 4), 5.0f));
    EXPECT_TRUE(V2::NearCheck(Vector2(0, 0), Vector2(3, 4), -5.0f));
    EXPECT_FALSE(V2::NearCheck(Vector2(0, 0), Vector2(3, 4.01f), 5.0f));
    EXPECT_TRUE(V2::NearCheck(Vector2(1, 1), Vector2(1, 1), 0.0f));
}

TEST(Vector2ExtensionsTest, ValueHelpers) {
    const Vector2 v(2, 3);
    EXPECT_TRUE(Vector3::Equals(V2::ToVector3XZ(v), Vector3(2, 0, 3)));
    EXPECT_EQ(V2::MagnitudeNotSqrt(v), 13.0f);
    EXPECT_TRUE(Vector2::Equals(V2::Set(v, 7), Vector2(7, 7)));
    EXPECT_TRUE(Vector2::Equals(V2::SetX(v, 7), Vector2(7, 3)));
    EXPECT_TRUE(Vector2::Equals(V2::AddY(v, 1), Vector2(2, 4)));
    EXPECT_TRUE(Vector2::Equals(V2::Add(v, 1), Vector2(3, 4)));
    EXPECT_TRUE(Vector2::Equals(V2::MulY(v, 2), Vector2(2, 6)));
    EXPECT_TRUE(Vector2::Equals(V2::Mul(v, 2), Vector2(4, 6)));
    // The Vector2 forms work component by component: 2 * 3 = 6 and 3 * -1 = -3.
    EXPECT_TRUE(Vector2::Equals(V2::Mul(v, Vector2(3, -1)), Vector2(6, -3)));
    EXPECT_TRUE(Vector2::Equals(V2::Div(v, Vector2(4, 3)), Vector2(0.5f, 1)));
}

}  // namespace

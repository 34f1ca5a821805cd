/*
 * Checks rotations by what they do to known axes and by comparing whole rotations, seldom by raw
 * components, because q and -q turn things the same way. Angles are in degrees, Euler rotations
 * apply z, then x, then y, and the right operand of a product acts first. Conversions to Euler
 * angles, axis and angle are tested by going there and back. Degenerate input, such as zero
 * vectors, parallel directions or a pitch of 90 degrees, has defined results that are pinned down
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "MathTestSupport.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

// These must stay above the rotation table, which copies them while it is being initialised;
// objects in one source file are initialised in order of definition.
const Vector3 kF = Vector3::Forward();
const Vector3 kB = Vector3::Back();
const Vector3 kU = Vector3::Up();
const Vector3 kD = Vector3::Down();
const Vector3 kR = Vector3::Right();
const Vector3 kL = Vector3::Left();

struct KnownRotation {
    Vector3 euler;
    Vector3 right, up, forward;  // where the rotation sends +x, +y, +z
};

// Worked by hand from "z first, then x, then y" and "+y turns +z towards +x".
const std::vector<KnownRotation> kKnownRotations = {
    {{0, 0, 0}, kR, kU, kF},
    {{0, 90, 0}, kB, kU, kR},
    {{0, -90, 0}, kF, kU, kL},
    {{0, 180, 0}, kL, kU, kB},
    {{90, 0, 0}, kR, kF, kD},
    {{-90, 0, 0}, kR, kB, kU},
    {{0, 0, 90}, kU, kL, kF},
    {{90, 90, 0}, kB, kR, kD},
    {{0, 90, 90}, kU, kF, kR},
    {{90, 0, 90}, kF, kL, kD},
    {{0, 45, 0}, {0.70710678f, 0, -0.70710678f}, kU, {0.70710678f, 0, 0.70710678f}},
};

}  // namespace

TEST(QuaternionTest, Euler_KnownRotations_SendAxesWhereExpected) {
    for (const auto& c : kKnownRotations) {
        SCOPED_TRACE(::testing::PrintToString(c.euler));
        Quaternion q = Quaternion::Euler(c.euler);
        EXPECT_TRUE(Near(q * kR, c.right));
        EXPECT_TRUE(Near(q * kU, c.up));
        EXPECT_TRUE(Near(q * kF, c.forward));
        // Running the table backwards as well tests the inverse without a second set of expected
        // values.
        Quaternion inv = q.Inverse();
        EXPECT_TRUE(Near(inv * c.right, kR));
        EXPECT_TRUE(Near(inv * c.up, kU));
        EXPECT_TRUE(Near(inv * c.forward, kF));
        EXPECT_TRUE(SameRotation(q * inv, Quaternion::Identity()));
    }
}

TEST(QuaternionTest, Euler_IsYThenXThenZComposition) {
    // Euler takes x, y, z, so the 40 belongs to the x axis in the middle; y stands leftmost
    // because it is applied last.
    Quaternion composed = Quaternion::AngleAxis(30, kU) * Quaternion::AngleAxis(40, kR) * Quaternion::AngleAxis(50, kF);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(40, 30, 50), composed));
}

TEST(QuaternionTest, Composition_AppliesRightOperandFirst) {
    Quaternion yaw = Quaternion::Euler(0, 90, 0);
    Quaternion pitch = Quaternion::Euler(90, 0, 0);
    // Pitch sends forward down; yaw leaves down alone.
    EXPECT_TRUE(Near((yaw * pitch) * kF, kD));
    // Yaw sends forward right; pitch leaves right alone.
    EXPECT_TRUE(Near((pitch * yaw) * kF, kR));
}

TEST(QuaternionTest, EulerAngles_CanonicalAngles_RoundTrip) {
    // Every x here lies within 90 degrees of level (300 is -60, 275 is -85). A steeper pitch has a
    // second description with y and z turned by 180, and would read back differently.
    const std::vector<Vector3> angles = {{0, 0, 0},      {10, 20, 30}, {350, 100, 200}, {80, 359, 1},
                                         {300, 45, 270}, {30, 180, 0}, {0, 0, 180},     {275, 5, 355}};
    for (const auto& e : angles) {
        SCOPED_TRACE(::testing::PrintToString(e));
        EXPECT_TRUE(Near(Quaternion::Euler(e).EulerAngles(), e, 2e-3f));
    }
}

TEST(QuaternionTest, EulerAngles_NegativeAndLargeInputs_ReadBackInZeroTo360) {
    EXPECT_TRUE(Near(Quaternion::Euler(-10, -20, -30).EulerAngles(), {350, 340, 330}, 2e-3f));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 370, 0).EulerAngles(), {0, 10, 0}, 2e-3f));
    // Just below a full turn must not round up to 360 itself.
    Vector3 e = Quaternion::Euler(0, -0.0001f, 0).EulerAngles();
    // Results belong to the half-open range from 0 up to but not including 360.
    EXPECT_GE(e.y, 0.0f);
    EXPECT_LT(e.y, 360.0f);
}

TEST(QuaternionTest, EulerAngles_AtThePoles_RebuildTheSameRotation) {
    for (const Vector3& e : {Vector3(90, 30, 20), Vector3(270, 10, 70), Vector3(90, 0, 0), Vector3(-90, 200, 0)}) {
        SCOPED_TRACE(::testing::PrintToString(e));
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.EulerAngles();
        // At a pitch of 90 or 270 the y and z turns share one axis, so z is reported as 0 and y
        // takes over the whole turn. For (90, 30, 20) that is 30 - 20 = 10, for (270, 10, 70) it
        // is 10 + 70 = 80.
        EXPECT_NEAR(back.z, 0.0f, 1e-3f);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 1e-5f));
    }
}

TEST(QuaternionTest, EulerAngles_RandomRotations_RebuildTheSameRotation) {
    // The fixed seed makes a failure repeatable on the same standard library.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    for (int i = 0; i < 500; ++i) {
        Quaternion q = Quaternion::Euler(angle(rng), angle(rng), angle(rng));
        Vector3 e = q.EulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(e[axis], 0.0f);
            EXPECT_LT(e[axis], 360.0f);
        }
        // The angles themselves may differ from the random input, since many triples describe one
        // rotation, so the rebuilt rotation is compared.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-5f));
    }
}

TEST(QuaternionTest, AngleAxis_MatchesEulerAndReadsBack) {
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, kU), Quaternion::Euler(0, 90, 0)));
    // The axis may have any non-zero length; with length zero there is no axis and the result is
    // the identity.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(Quaternion::Equals(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity()));

    auto [angle, axis] = Quaternion::AngleAxis(120, {1, 1, 0}).ToAngleAxis();
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).Normalized()));
    auto identity = Quaternion::Identity().ToAngleAxis();
    EXPECT_EQ(identity.angle, 0.0f);
    // The identity has no axis of its own, so +x is returned to keep the axis usable.
    EXPECT_TRUE(Near(identity.axis, kR));
}

TEST(QuaternionTest, LookRotation_FacesForwardAndKeepsUpOnTop) {
    Quaternion q = Quaternion::LookRotation(kR);
    EXPECT_TRUE(Near(q * kF, kR));
    EXPECT_TRUE(Near(q * kU, kU));
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 90, 0)));

    // Up leaning towards forward is straightened to the perpendicular.
    Quaternion tilted = Quaternion::LookRotation({0, 0, 3}, {0, 1, 1});
    EXPECT_TRUE(SameRotation(tilted, Quaternion::Identity()));

    // Rolled: up given as +x, so the object's right points down.
    Quaternion rolled = Quaternion::LookRotation(kF, kR);
    EXPECT_TRUE(Near(rolled * kU, kR));
    EXPECT_TRUE(Near(rolled * kR, kD));

    Vector3 diagonal = Vector3(1, -2, 3).Normalized();
    Quaternion d = Quaternion::LookRotation(diagonal);
    EXPECT_TRUE(Near(d * kF, diagonal));
    EXPECT_NEAR((d * kR).y, 0.0f, 1e-6f);  // no roll: right stays level
    // Together with the level right vector this excludes the upside-down solution, which would
    // also face the right way.
    EXPECT_GT((d * kU).y, 0.0f);
}

TEST(QuaternionTest, LookRotation_DegenerateInputs) {
    EXPECT_TRUE(Quaternion::Equals(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));
    // Forward parallel to up still faces forward.
    EXPECT_TRUE(Near(Quaternion::LookRotation(kU) * kF, kU));
    // With forward along the up axis the roll is undetermined, so just the facing direction is
    // checked.
    EXPECT_TRUE(Near(Quaternion::LookRotation({0, -4, 0}) * kF, kD));
}

TEST(QuaternionTest, FromToRotation_TurnsFromIntoTo) {
    // Opposite pairs are the hard cases: their cross product is zero, and any perpendicular axis
    // will do for the half turn. That is why the check looks at where the vector ends up and not
    // at the quaternion.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {kU, kR}, {kF, kB}, {kR, kL}, {kU, kD}, {{1, 2, 3}, {-3, 0.5f, 2}}, {kF, kF}};
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(::testing::PrintToString(from) + " -> " + ::testing::PrintToString(to));
        EXPECT_TRUE(Near(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized()));
    }
    EXPECT_TRUE(Quaternion::Equals(Quaternion::FromToRotation(Vector3::Zero(), kU), Quaternion::Identity()));
}

TEST(QuaternionTest, Slerp_Midpoints) {
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // A normalised linear blend matches the spherical one at the midpoint by symmetry, but not at
    // 0.25. Without normalising, the length would be about 0.92 and the comparison would fail.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Clamped versus unclamped.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // The negated end is the same rotation: still the short way round.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // One end has to be negated when the dot product is negative; otherwise the blend takes the
    // 270 degree way round and arrives at -135.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Nearly equal rotations go through the blend branch and stay unit length.
    Quaternion near = Quaternion::Slerp(a, Quaternion::Euler(0, 0.01f, 0), 0.5f);
    // Spherical weights divide by the sine of the angle, which is close to zero for such a small
    // turn.
    EXPECT_NEAR(Quaternion::Dot(near, near), 1.0f, 1e-6f);
}

TEST(QuaternionTest, AngleAndRotateTowards) {
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // The result must be exactly 0, so rounding in the dot product may not surface as a tiny
    // angle.
    EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0)));
    // A step larger than the 90 degrees left stops at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 500), b));
}

TEST(QuaternionTest, EqualityAndNormalize) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion neg{-q.x, -q.y, -q.z, -q.w};
    EXPECT_FALSE(q == neg);  // == compares the signed dot
    // A difference of 0.01 degrees lowers the dot product by about 4e-9, which counts as equal; a
    // full degree lowers it by about 4e-5, which does not.
    EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.01f));
    EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
    EXPECT_TRUE(SameRotation(Quaternion(0, 2, 0, 2).Normalized(), Quaternion::Euler(0, 90, 0)));
    // A zero quaternion cannot be scaled to unit length, so the identity stands in for it.
    EXPECT_TRUE(Quaternion::Equals(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity()));
    EXPECT_TRUE(Quaternion::Equals(Quaternion(), Quaternion::Identity()));
}

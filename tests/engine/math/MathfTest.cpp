/*
 * Checks the scalar helpers: constants, rounding, clamping, interpolation, angles, damping, powers
 * of two and noise. Much of it pins down edge results that plain C++ leaves undefined or that
 * depend on the method chosen, such as ties, NaN, values outside the int range and empty ranges.
 * Exact comparison is used where the result must match bit for bit or is exactly representable,
 * and tolerant comparison where rounding may creep in. The damping test is the one that carries
 * state, a velocity passed back into each call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/math/Mathf.h"

using namespace engine;

TEST(MathfTest, Constants) {
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    // The smallest positive float is subnormal, so this fails if subnormals are treated as zero.
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Deg2Rad, 0.017453292f);
    EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
    EXPECT_EQ(Mathf::PI, static_cast<float>(M_PI));
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

TEST(MathfTest, Round_IsHalfToEven) {
    struct Case {
        float in, out;
    };
    // The last two entries rule out rounding by adding 0.5 and flooring: in float arithmetic
    // 0.49999997 + 0.5 becomes 1, and 8388609 + 0.5 becomes 8388610.
    const std::vector<Case> cases = {{0.5f, 0},
                                     {1.5f, 2},
                                     {2.5f, 2},
                                     {3.5f, 4},
                                     {-0.5f, 0},
                                     {-1.5f, -2},
                                     {-2.5f, -2},
                                     {2.4f, 2},
                                     {2.6f, 3},
                                     {-2.6f, -3},
                                     {8388609.0f, 8388609.0f},
                                     {0.49999997f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

TEST(MathfTest, ToInt_FloorsCeilsAndSurvivesOutOfRange) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.9f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
    // Casting NaN or an out-of-range float to int is undefined in C++, so INT_MIN is the agreed
    // result for all such input.
    EXPECT_EQ(Mathf::RoundToInt(NAN), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(-Mathf::Infinity), INT_MIN);
}

TEST(MathfTest, ClampLerpInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Abs(-3), 3);
    // The positive counterpart of INT_MIN does not fit in an int.
    EXPECT_THROW(Mathf::Abs(INT_MIN), std::overflow_error);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // The factor 2 is clamped to 1 and stops at 4, while the unclamped form continues to 2 + 2 * 2
    // = 6.
    EXPECT_EQ(Mathf::Lerp(2, 4, 2), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 2), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
    // An empty range gives 0 in place of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 9), 0.0f);
    EXPECT_EQ(Mathf::Max({3.0f, 9.0f, -1.0f}), 9.0f);
    EXPECT_EQ(Mathf::Min({3, 9, -1}), -1);
    // The list type is spelled out because bare braces would not tell the float overload from the
    // int one.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(MathfTest, RepeatPingPongAndAngles) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 3), 2.5f);
    // A full cycle is 6 long: 4 is on the way back at 6 - 4 = 2, 7 has restarted at 1, and -1
    // mirrors to 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7, 3), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1, 3), 1.0f);
    // The result is the shortest signed turn, so crossing zero gives 20 and not -340; a half turn
    // comes out positive.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180.0f);
    // 350 plus half of the 20 degree turn is 360, which is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // The step exceeds the 20 degrees left, so the target is returned as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 2, 3), 2.0f);
}

TEST(MathfTest, SmoothStepAndApproximately) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // The tolerance shrinks with the operands, so near zero even 1e-30 counts as different.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathfTest, SmoothDamp_ApproachesWithoutOvershooting) {
    float value = 0;
    float velocity = 0;
    float previous = value;
    for (int i = 0; i < 200; ++i) {
        // The call reads and updates velocity, so the same variable has to be passed on every step
        // and reset before a new run.
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_LE(value, 10.0f);
        EXPECT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // Capped speed: one second at most 2 units per second cannot cover 10.
    value = 0;
    velocity = 0;
    for (int i = 0; i < 60; ++i) value = Mathf::SmoothDamp(value, 10, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
    EXPECT_LE(value, 2.0f + 1e-4f);
    // No time passes, nothing moves.
    velocity = 1;
    // A zero time step must not end up in a division; both the value and the stored velocity stay
    // as they were.
    EXPECT_EQ(Mathf::SmoothDamp(3, 10, velocity, 0.3f, Mathf::Infinity, 0), 3.0f);
    EXPECT_EQ(velocity, 1.0f);
}

TEST(MathfTest, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
    EXPECT_EQ(Mathf::NextPowerOfTwo(1), 1);
    EXPECT_EQ(Mathf::NextPowerOfTwo(5), 8);
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    // The next power, 2 to the 31st, does not fit in an int, so the result is capped below the
    // input.
    EXPECT_EQ(Mathf::NextPowerOfTwo(INT_MAX), 1 << 30);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(6), 8);  // tie goes up
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
}

TEST(MathfTest, PerlinNoise_IsDeterministicAndInRange) {
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, 7), 0.5f);  // lattice points are zero crossings
    float lo = 1;
    float hi = 0;
    for (int i = 0; i < 2000; ++i) {
        // Fractional steps keep the samples off a regular pattern within the cells, and the start
        // at -50 brings in negative coordinates.
        float x = static_cast<float>(i) * 0.137f - 50.0f;
        float y = static_cast<float>(i) * 0.071f + 3.3f;
        float n = Mathf::PerlinNoise(x, y);
        EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
        lo = std::min(lo, n);
        hi = std::max(hi, n);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, 0.3f);  // it actually varies
    EXPECT_GT(hi, 0.7f);
    EXPECT_NE(Mathf::PerlinNoise(0.5f, 0.5f), Mathf::PerlinNoise(1.5f, 0.5f));
    EXPECT_EQ(Mathf::PerlinNoise(NAN, 1), 0.5f);
    // Coordinates this large exceed any integer cell index, yet must still give a value in range.
    EXPECT_GE(Mathf::PerlinNoise(1e30f, -1e30f), 0.0f);
}

TEST(MathfTest, TranscendentalsMatchDoublePrecisionRounded) {
    // Exact equality requires computing in double and rounding once at the end.
    EXPECT_EQ(Mathf::Sin(1.0f), static_cast<float>(std::sin(1.0)));
    EXPECT_EQ(Mathf::Atan2(1, -1), static_cast<float>(std::atan2(1.0, -1.0)));
    EXPECT_FLOAT_EQ(Mathf::Log(8, 2), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Pow(2, 10), 1024.0f);
    EXPECT_FLOAT_EQ(Mathf::Sqrt(2), 1.4142135f);
}

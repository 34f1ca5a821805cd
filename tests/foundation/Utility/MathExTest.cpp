/*
 * Checks angle conversion, digit counting, short number texts and list shuffling against fixed
 * values. The angle cases share one convention: 0 degrees points up, positive angles turn
 * counter-clockwise, and results are in degrees. Inexact trigonometry is compared with a
 * tolerance, while plain angle wrapping is compared exactly.
 */
#include "foundation/Utility/MathEx.h"

#include <gtest/gtest.h>

#include <algorithm>

using MyLib::Utility::MathEx;

namespace {

TEST(MathEx, NormalizedAngle) {
    struct Case {
        float in, out;
    };
    // Both ends of the range are kept as they are, 180 and -180, yet 540 comes out as -180 and not
    // 180.
    for (Case c : {Case{180, 180}, {-180, -180}, {190, -170}, {-190, 170}, {540, -180}, {360, 0}, {725, 5}, {0, 0}}) {
        EXPECT_EQ(MathEx::NormalizedAngle(c.in), c.out) << c.in;
    }
    EXPECT_EQ(MathEx::NormalizedAngle(engine::Vector3(190, -190, 540)), engine::Vector3(-170, 170, -180));
}

TEST(MathEx, AnglesPointUpAndGrowCounterClockwise) {
    struct Case {
        engine::Vector2 v;
        float angle;
    };
    // The tiny vector (1e-6, 0) counts as zero and gives 0, although its direction alone would
    // give -90.
    for (Case c : {Case{{0, 1}, 0}, {{-1, 0}, 90}, {{1, 0}, -90}, {{0, -1}, -180}, {{0, 0}, 0}, {{1e-6f, 0}, 0}}) {
        EXPECT_NEAR(MathEx::VectorToAngle(c.v), c.angle, 1e-4f) << c.v.x << "," << c.v.y;
    }
    // The second argument is subtracted from the angle: up is 0, and 0 - 30 = -30.
    EXPECT_NEAR(MathEx::VectorToAngle({0, 1}, 30), -30, 1e-4f);
    EXPECT_NEAR(MathEx::PointToAngle({1, 1}, {0, 1}), 90, 1e-4f);

    engine::Vector2 left = MathEx::AngleToVector(90);
    EXPECT_NEAR(left.x, -1, 1e-6f);
    EXPECT_NEAR(left.y, 0, 1e-6f);
    // Here the offset is added: 90 + 90 = 180 degrees points down, and the length 2 gives (0, -2).
    engine::Vector2 down = MathEx::AngleToVector(90, 2, 90);
    EXPECT_NEAR(down.x, 0, 1e-6f);
    EXPECT_NEAR(down.y, -2, 1e-6f);
}

TEST(MathEx, DigitsAndShortTexts) {
    EXPECT_EQ(MathEx::Digit(0), 1);
    EXPECT_EQ(MathEx::Digit(9), 1);
    // Negative numbers count as one digit whatever their size.
    EXPECT_EQ(MathEx::Digit(-500), 1);
    EXPECT_EQ(MathEx::Digit(99), 2);
    EXPECT_EQ(MathEx::Digit(100), 3);
    EXPECT_EQ(MathEx::Digit(2147483647), 10);

    EXPECT_EQ(MathEx::ValueToString(999), "999");
    EXPECT_EQ(MathEx::ValueToString(-5000), "-5000");
    EXPECT_EQ(MathEx::ValueToString(1000), "1K");
    EXPECT_EQ(MathEx::ValueToString(1500), "1.5K");
    EXPECT_EQ(MathEx::ValueToString(1234), "1.234K");
    EXPECT_EQ(MathEx::ValueToString(2500000), "2.5M");
    EXPECT_EQ(MathEx::ValueToString(1000000000), "1G");
    EXPECT_EQ(MathEx::MoneyString(1234567), "1,234,567");
    EXPECT_EQ(MathEx::MoneyString(0), "0");
}

TEST(MathEx, ShuffleKeepsEveryElement) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> shuffled = MathEx::ShuffleList(list);
    // The argument must stay in its order, since the shuffle works on a copy.
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
    EXPECT_TRUE(MathEx::ShuffleList(std::vector<int>{}).empty());
}

}  // namespace

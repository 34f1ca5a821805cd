/*
 * Pins down the integer helpers with literal expected values: parity, digit picking, weighted
 * choice, and several ways of writing a number as text. Random behaviour is made checkable in two
 * ways: two generators with the same seed are run side by side, so one foretells the other, or
 * inputs are chosen that leave one possible result.
 */
#include "foundation/Utility/IntExtensions.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "foundation/Utility/BoolExtensions.h"

namespace {

using I = IntExtensions;

TEST(IntExtensions, ParityAndDigits) {
    EXPECT_TRUE(I::IsOdd(-3));
    EXPECT_FALSE(I::IsEven(-3));
    EXPECT_TRUE(I::IsEven(0));
    // Positions count from 1 at the units digit, so in 1234 position 3 is the 2. Positions outside
    // the number, including 0, give 0, and a negative number gives a negative digit.
    EXPECT_EQ(I::PickUp(1234, 3), 2);
    EXPECT_EQ(I::PickUp(1234, 1), 4);
    EXPECT_EQ(I::PickUp(1234, 5), 0);
    EXPECT_EQ(I::PickUp(1234, 0), 0);
    EXPECT_EQ(I::PickUp(-1234, 2), -3);
    EXPECT_EQ(I::PickUp(INT_MAX, 10), 2);
    EXPECT_EQ(I::PickUp(INT_MAX, 11), 0);
    EXPECT_EQ(BoolExtensions::ToIntPlusMinus(false), -1);
}

TEST(IntExtensions, WeightedIndexFollowsTheDraw) {
    const std::vector<int> weights{1, 0, 3};
    // Each seed's draw in [1, 4] decides the index: 1 → 0, 2..4 → 2.
    for (uint32_t seed = 1; seed < 40; ++seed) {
        engine::RandomGenerator probe(seed);
        // The upper bound is exclusive, so Range(1, 5) covers the weight total 1 + 0 + 3 = 4.
        int draw = probe.Range(1, 5);
        engine::RandomGenerator rand(seed);
        EXPECT_EQ(I::RandomChooseRatio(rand, weights), draw == 1 ? 0 : 2) << "draw " << draw;
    }
    engine::RandomGenerator rand(7);
    EXPECT_EQ(I::RandomChooseRatio(rand, std::vector<int>{}), -1);
    EXPECT_EQ(I::RandomChooseRatio(rand, std::vector<int>{0, 0}), -1);
    // The overload without a generator has no known seed, so just one weight is positive and the
    // answer is certain.
    EXPECT_EQ(I::RandomChooseRatio(std::vector<int>{0, 5}), 1);
    for (int i = 0; i < 20; ++i) {
        int sign = I::RandomPlusMinus();
        EXPECT_TRUE(sign == 1 || sign == -1);
    }
}

TEST(IntExtensions, NumberTexts) {
    EXPECT_EQ(I::ToStringWithDigitCommas(-1234567), "-1,234,567");
    EXPECT_EQ(I::ToTimeString(65), "01:05");
    EXPECT_EQ(I::ToTimeString(6000), "100:00");

    struct Case {
        int64_t number;
        const char* text;
    };
    // Zero digits are skipped without a filler and ten drops its leading 一, while 万 keeps it:
    // 10010 is 一万 plus 十.
    for (Case c : {Case{0, "〇"},
                   {-12, "-12"},
                   {10, "十"},
                   {11, "十一"},
                   {12345, "一万二千三百四十五"},
                   {10010, "一万十"},
                   {100000000, "一億"},
                   {2000000000000, "二兆"},
                   {100010001, "一億一万一"}}) {
        EXPECT_EQ(I::ToChineseNumerals(c.number), c.text) << c.number;
    }

    EXPECT_EQ(I::ToMetricPrefix(999), "999");
    EXPECT_EQ(I::ToMetricPrefix(1000), "1.0k");
    EXPECT_EQ(I::ToMetricPrefix(12345), "12.3k");
    EXPECT_EQ(I::ToMetricPrefix(1000000), "1.0M");
    // 12.345 is expected as 12.34, not 12.35.
    EXPECT_EQ(I::ToMetricPrefix(12345, 2), "12.34k");
    EXPECT_EQ(I::ToMetricPrefix(12345, 0), "12k");
    EXPECT_EQ(I::ToMetricPrefix(18446744073709551615ull), "18.4E");
}

}  // namespace

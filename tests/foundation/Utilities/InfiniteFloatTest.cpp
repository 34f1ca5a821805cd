/*
 * Tests a number type that holds a float mantissa and a 64-bit decimal exponent, so that 2500 is
 * 2.5 at index 3 and values far past the float range still fit. Cases build a number through a
 * constructor or CreateInstance, run an operation and check mantissa and index separately, because
 * the stored form matters as well as the number. The plain tests cover storage, arithmetic,
 * comparison, functions and conversions. The text tests share a fixture that owns an engine,
 * because their output depends on the current number culture, which one of them changes.
 */
#include "foundation/Utilities/InfiniteFloat.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using IF = InfiniteFloat;

// Exact for values the type must reproduce bit for bit; a few ulps for results of float arithmetic chains.
void ExpectExact(const IF& x, float value, int64_t index) {
    EXPECT_EQ(x.Value(), value);
    EXPECT_EQ(x.Index(), index);
}
void ExpectNear(const IF& x, float value, int64_t index) {
    EXPECT_FLOAT_EQ(x.Value(), value);
    EXPECT_EQ(x.Index(), index);
}

// Stands for value times ten to the power of index. As an input it may be any split of the number;
// as an expectation it is the stored form.
struct Pair {
    float value;
    int64_t index;
};

// Zero takes index 0. From 1 upward the index is a non-negative multiple of 3 and the mantissa's
// size lies from 1 to below 1000. Smaller numbers have a negative index and a mantissa from 1 to
// below 10. So 1 at 4 becomes 10 at 3, while 0.0005 at 3, which is 0.5, becomes 5 at -1.
TEST(InfiniteFloat, NormalisesToTheThreeRanges) {
    struct Case {
        Pair in, out;
    };
    const std::vector<Case> cases = {
        {{0.0005f, 3}, {5.f, -1}},  {{50.f, -1}, {5.f, 0}},     {{500.f, -1}, {50.f, 0}}, {{5000.f, -4}, {5.f, -1}},
        {{-2500.f, 0}, {-2.5f, 3}}, {{0.5f, 0}, {5.f, -1}},     {{25.f, -2}, {2.5f, -1}}, {{0.f, 7}, {0.f, 0}},
        {{1.f, 4}, {10.f, 3}},      {{-0.25f, 6}, {-250.f, 3}}, {{999.f, 0}, {999.f, 0}}, {{-0.05f, 0}, {-5.f, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.value << " at " << c.in.index);
        ExpectNear(IF::CreateInstance(c.in.value, c.in.index), c.out.value, c.out.index);
    }
    // The sign of a negative zero survives even though its index is dropped. EXPECT_EQ treats -0
    // and 0 as equal, so the sign bit is read directly.
    IF negativeZero = IF::CreateInstance(-0.f, 9);
    EXPECT_EQ(negativeZero.Index(), 0);
    EXPECT_TRUE(std::signbit(negativeZero.Value()));
}

TEST(InfiniteFloat, ConstructorsFoldAndScale) {
    // The mantissa is scaled by multiplying with 0.001f, not by dividing by 1000, which leaves
    // 1.5000001. The next line pins the same bits as a literal.
    ExpectExact(IF(1500.f, 0), 1500.f * 0.001f, 3);
    ExpectExact(IF(1500.f, 0), 1.5000001f, 3);
    ExpectExact(IF(5.f, 4), 50.f, 3);
    // A negative index is folded toward 0 first, which costs the mantissa its exactness.
    ExpectExact(IF(5.f, -2), 4.9999995f, -2);
    ExpectExact(IF::CreateInstance(5.f, -2), 5.f, -2);

    // Digits beyond the mantissa are cut, not rounded: rounding 1.23456789 to six decimals would
    // give 1.234568.
    ExpectExact(IF(uint64_t{1234567890123}), 1.234567f, 12);
    ExpectExact(IF(uint64_t{1000000000}), 1.0000001f, 9);  // not divided: three float multiplications
    ExpectExact(IF(uint64_t{0}), 0.f, 0);
    ExpectNear(IF(std::numeric_limits<uint64_t>::max()), 18.446744f, 18);

    ExpectExact(IF(), 0.f, 0);
    ExpectExact(IF::Zero(), 0.f, 0);
    ExpectExact(IF::One(), 1.f, 0);
    IF x(12345.f, 9);
    x.Reset();
    ExpectExact(x, 0.f, 0);
}

TEST(InfiniteFloat, Arithmetic) {
    struct Case {
        const char* name;
        IF result;
        Pair expected;
    };
    // Made with CreateInstance so that the mantissa is exactly 5. Adding two halves gives 10 at
    // -1, which has to climb to 1 at 0.
    const IF half = IF::CreateInstance(5.f, -1);
    // Results return to the stored form: 2 at 3 times 5 at 3 is 10 at 6. Adding 1 to 1e9 changes
    // the mantissa by 1e-9, which is below float precision, so it vanishes. The row for 0.05 +
    // 5000 is the exception that keeps a mantissa above 1000 at index 0; the comparison and text
    // tests build the same number.
    const std::vector<Case> cases = {
        {"5000 + 2", IF(5000.f, 0) + IF(2.f, 0), {5.002f, 3}},
        {"1000 - 1", IF(1000.f, 0) - IF(1.f, 0), {999.f, 0}},
        {"1 - 1000 keeps the order", IF(1.f, 0) - IF(1000.f, 0), {-999.f, 0}},
        {"2000 * 5000", IF(2000.f, 0) * IF(5000.f, 0), {10.f, 6}},
        {"1 / 3", IF(1.f, 0) / IF(3.f, 0), {3.3333335f, -1}},
        {"0.05 + 5000 stays above 1000", IF::CreateInstance(5.f, -2) + 5000.f, {5000.05f, 0}},
        {"1e9 + 1 is lost", IF(1.f, 9) + IF(1.f, 0), {1.f, 9}},
        {"0.5 + 0.5", half + half, {1.f, 0}},
        {"float + big", 1.f + IF(1.f, 3), {1.001f, 3}},
        {"big - float", IF(1.f, 3) - 1.f, {999.f, 0}},
        {"float - big", 1.f - IF(1.f, 3), {-999.f, 0}},
        {"float * big", 4.f * IF(2.f, 3), {8.f, 3}},
        {"big / float", IF(2.f, 3) / 4.f, {500.f, 0}},
        {"float / big", 1.f / IF(4.f, 0), {2.5f, -1}},
        {"float / big index", 1.f / IF(2.f, 3), {5.f, -4}},
        {"big * double", IF(2.f, 0) * 1e10, {20.f, 9}},
        {"double * big", 1e10 * IF(2.f, 0), {20.f, 9}},
        {"big / double", IF(2.f, 0) / 0.5, {4.f, 0}},
        {"double / big", 1e10 / IF(2.f, 0), {5.f, 9}},
        {"negative double", IF(2.f, 3) * -2500.0, {-5.f, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.result, c.expected.value, c.expected.index);
    }
}

// An infinite or NaN mantissa is replaced by 1 and the index is kept, so 2e6 / 0 gives a million
// and not 1.
TEST(InfiniteFloat, BadMantissasBecomeOneWithAWarning) {
    engine::LogCapture log;
    ExpectExact(5.f / IF::Zero(), 1.f, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "float value is Infinity."));

    log.Clear();
    ExpectExact(IF::Zero() / IF::Zero(), 1.f, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "float value is NaN."));

    // The exponent the operation computed stays.
    log.Clear();
    ExpectExact(IF(2.f, 6) / IF::Zero(), 1.f, 6);

    log.Clear();
    // The bad double itself counts as 1, so the other operand comes back unchanged.
    ExpectExact(IF(3.f, 3) * std::numeric_limits<double>::infinity(), 3.f, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "double value is Infinity."));
    log.Clear();
    ExpectExact(IF(3.f, 3) / std::nan(""), 3.f, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "double value is NaN."));
}

TEST(InfiniteFloat, ComparisonsFollowTheNumbers) {
    // Stored as 999 at 0 and 1 at 3, so comparing mantissas alone would reverse the order.
    const IF n999(999.f, 0), n1000(1000.f, 0);
    EXPECT_TRUE(n999 < n1000);
    EXPECT_TRUE(n999 <= n1000);
    EXPECT_FALSE(n999 > n1000);
    EXPECT_FALSE(n999 >= n1000);
    EXPECT_TRUE(IF(3.f, 0) > IF(2.f, 0));
    EXPECT_TRUE(IF(3.f, 0) >= IF(3.f, 0));
    EXPECT_TRUE(IF(3.f, 0) <= IF(3.f, 0));
    EXPECT_FALSE(IF(3.f, 0) < IF(3.f, 0));

    // Where an index-first rule would go wrong.
    EXPECT_TRUE(IF::Zero() < IF(0.5f, 0));
    // -5000 has index 3 and 1 has index 0, so the sign must decide before the index. Between two
    // negatives the larger index is the smaller number.
    EXPECT_TRUE(IF(-5000.f, 0) < IF::One());
    EXPECT_TRUE(IF(-1.f, 6) < IF(-1.f, 3));
    // The left side is 5000.05 at index 0 and the right side is 5.001 at index 3.
    EXPECT_TRUE(IF::CreateInstance(5.f, -2) + 5000.f < IF(5001.f, 0));

    EXPECT_TRUE(IF(1.f, 6) > 999999.f);
    EXPECT_TRUE(IF(1.f, 6) >= 1e6f);
    EXPECT_TRUE(IF(1.f, 6) <= 1e6f);
    EXPECT_FALSE(IF(1.f, 6) < 1e6f);
    EXPECT_TRUE(2.f > IF(1.5f, 0));
    EXPECT_TRUE(2.f >= IF(2.f, 0));
    EXPECT_TRUE(1.f < IF(1.f, 30));
    EXPECT_TRUE(1e30f <= IF(1.f, 30));
}

TEST(InfiniteFloat, PowersRootsAndSeries) {
    ExpectExact(IF(2.f, 3).Pow(2), 4.f, 6);
    ExpectNear(IF(2.f, 0).Pow(-2), 2.5f, -1);
    ExpectExact(IF(7.f, 9).Pow(0), 1.f, 0);
    ExpectNear(IF(10.f, 0).Pow(30), 1.f, 30);
    // The true root is 2. Fractional powers are approximate, and this pins the approximation.
    EXPECT_NEAR(IF(4.f, 0).Pow(0.5f).ToFloat(), 2.0101f, 1e-4f);

    // The true logarithm of 2 is 0.693147. The approximation is off by about 0.01 here and 0.001
    // for 1000, so a more exact Log would fail these expectations.
    EXPECT_NEAR(IF(2.f, 0).Log().ToFloat(), 0.70325f, 1e-5f);
    EXPECT_NEAR(IF(1000.f, 0).Log().ToFloat(), 6.9087f, 1e-4f);
    ExpectExact(IF::One().Log(), 0.f, 0);
    // Far beyond the float range, without halving a number of a trillion digits step by step.
    EXPECT_NEAR(IF(1.f, 300).Log().ToFloat(), 300 * 2.302585f, 0.05f);
    EXPECT_NEAR(IF(1.f, 3003).Log().ToFloat(), 3003 * 2.302585f, 0.05f);
    // The parts that come from the index cancel out, leaving the same 0.70325 as Log of 2 alone.
    EXPECT_NEAR(IF(2.f, 3003).Log().ToFloat() - IF(1.f, 3003).Log().ToFloat(), 0.70325f, 1e-3f);
    // Neighbouring floats near 2.3e12 are 262144 apart, so this tolerance is only about 38 steps.
    EXPECT_NEAR(IF(1.f, 999999999999).Log().ToFloat(), 2.302585e12f, 1e7f);
    EXPECT_NEAR(IF::One().Exp().ToFloat(), 2.718282f, 1e-6f);
    ExpectExact(IF::Zero().Exp(), 1.f, 0);

    ExpectExact(IF::Factorial(0), 1.f, 0);
    // 10! is 3628800; the last digit is float drift from the product.
    ExpectExact(IF::Factorial(10), 3.6288004f, 6);
    EXPECT_EQ(IF::Factorial(100).Index(), 156);  // 9.33e157, far past the float range

    // Index 3 is odd, so one factor of ten moves into the mantissa before halving: the root of 10
    // at index 1 is stored as 31.62 at 0.
    ExpectExact(IF(1000.f, 0).Sqrt(), 31.622776f, 0);
    ExpectNear(IF(4.f, 6).Sqrt(), 2.f, 3);
    ExpectNear(IF(0.5f, 0).Sqrt(), 7.0710678f, -1);  // odd negative index halves toward minus infinity
    ExpectExact(IF(-4.f, 0).Sqrt(), 0.f, 0);
}

TEST(InfiniteFloat, LogOfZeroOrNegativeIsZeroWithAWarning) {
    for (IF x : {IF::Zero(), IF(-3.f, 0)}) {
        // A fresh capture for each number keeps the first warning out of the second count.
        engine::LogCapture log;
        ExpectExact(x.Log(), 0.f, 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
}

TEST(InfiniteFloat, FloorsAndConversions) {
    ExpectExact(IF(0.5f, 0).Floor(), 0.f, 0);
    ExpectExact(IF(12.75f, 0).Floor(), 12.f, 0);
    ExpectExact(IF(-0.5f, 0).Floor(), -1.f, 0);
    // Floor acts on the whole number, not on the mantissa: 123.4567 at 3 becomes 123456, which is
    // 123.456 at 3.
    ExpectNear(IF(123456.7f, 0).Floor(), 123.456f, 3);
    ExpectExact(IF(1.5f, 9).Floor(), 1.5f, 9);
    EXPECT_EQ(IF(12.75f, 0).FloorToInt(), 12);
    EXPECT_EQ(IF(-2.5f, 0).FloorToInt(), -3);
    // 3e9 exceeds the int range, so the result stops at the limit on either side.
    EXPECT_EQ(IF(3.f, 9).FloorToInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(IF(-3.f, 9).FloorToInt(), std::numeric_limits<int>::min());

    EXPECT_EQ(IF(2.5f, 3).ToFloat(), 2500.f);
    // ToFloat becomes infinite past the float range, unlike the integer conversions, which clamp.
    EXPECT_TRUE(std::isinf(IF(1.f, 60).ToFloat()));

    // Only the digits kept in the mantissa come back; the rest are zeros.
    EXPECT_EQ(IF(uint64_t{1234567890123}).ToULong(), 1234567000000ULL);
    EXPECT_EQ(IF(999.f, 0).ToULong(), 999ULL);
    EXPECT_EQ(IF(1.f, 30).ToULong(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(IF(-5.f, 3).ToULong(), 0ULL);
    EXPECT_EQ(IF(-5.f, 9).ToULong(), 0ULL);
}

TEST(InfiniteFloat, LerpExtrapolatesOutsideZeroToOne) {
    ExpectNear(IF::Lerp(IF::Zero(), IF(1000.f, 0), 0.25f), 250.f, 0);
    // 1000 + 0.5 * 999000 is 500500, stored as 500.5 at 3.
    ExpectNear(IF::Lerp(IF(1000.f, 0), IF(1000000.f, 0), 0.5f), 500.5f, 3);
    ExpectNear(IF::Lerp(IF(1.f, 0), IF(2.f, 0), 2.f), 3.f, 0);
    ExpectNear(IF::Lerp(IF(1.f, 0), IF(2.f, 0), -1.f), 0.f, 0);
}

TEST(InfiniteFloat, IsARecordWithValueAndIndex) {
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find("InfiniteFloat");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->fields.size(), 2u);
    IF x(2.5f, 3);
    // The casts hold only while the registered fields are a float and an int64_t, in that order of
    // names.
    EXPECT_EQ(*static_cast<float*>(info->FindField("value")->address(&x)), 2.5f);
    EXPECT_EQ(*static_cast<int64_t*>(info->FindField("index")->address(&x)), 3);
}

/// The culture is the engine's: each test's own engine starts in the invariant one.
class InfiniteFloatText : public testing::Test {
protected:
    engine::testing::TestEngine test;
};

TEST_F(InfiniteFloatText, AllFormsOverTheRange) {
    struct Case {
        const char* name;
        IF number;
        const char *text, *textInt, *text2x6, *myriad, *myriadInt;
    };
    // In the (2, 6) form the first argument is the number of decimals and the second is how many
    // whole digits are still written in full, so 12300 stays 12,300.00 but 1234567 becomes 1.23M.
    // Letters change every three digits and end at Q, after which the exponent is written. The
    // myriad units change every four digits, so 1234567 is 123.4万. Without a unit the Int forms
    // round 12.75 to 13, while the others cut it to 12.7.
    const std::vector<Case> cases = {
        {"0", IF::Zero(), "0.0", "0", "0.00", "0.0", "0"},
        {"12", IF(12.f, 0), "12.0", "12", "12.00", "12.0", "12"},
        {"12.75", IF(12.75f, 0), "12.7", "13", "12.75", "12.7", "13"},
        {"999", IF(999.f, 0), "999.0", "999", "999.00", "999.0", "999"},
        {"1500", IF(1500.f, 0), "1.5K", "1.5K", "1,500.00", "1500.0", "1500"},
        {"12300", IF(12300.f, 0), "12.3K", "12.3K", "12,300.00", "1.2万", "1.2万"},
        {"1234567", IF(uint64_t{1234567}), "1.2M", "1.2M", "1.23M", "123.4万", "123.4万"},
        {"987654321000", IF(uint64_t{987654321000}), "987.6B", "987.6B", "987.65B", "9876.5億", "9876.5億"},
        {"1e15", IF(1.f, 15), "1.0Q", "1.0Q", "1.00Q", "1000.0兆", "1000.0兆"},
        {"2.5e16", IF(2.5f, 16), "25.0Q", "25.0Q", "25.00Q", "2.5京", "2.5京"},
        {"1e18", IF(1.f, 18), "1.0e18", "1.0e18", "1.00e18", "100.0京", "100.0京"},
        {"1e48", IF(1.f, 48), "1.0e48", "1.0e48", "1.00e48", "1.0極", "1.0極"},
        {"1e52", IF(1.f, 52), "1.0e52", "1.0e52", "1.00e52", "1.00極+1", "1.00極+1"},
        {"0.05", IF::CreateInstance(5.f, -2), "5.00e-2", "0", "5.00e-2", "0.0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.number.ToString(), c.text);
        EXPECT_EQ(c.number.ToStringInt(1, 3), c.textInt);
        EXPECT_EQ(c.number.ToString(2, 6), c.text2x6);
        EXPECT_EQ(c.number.ToChineseNumerals(), c.myriad);
        EXPECT_EQ(c.number.ToChineseNumeralsInt(), c.myriadInt);
    }
}

TEST_F(InfiniteFloatText, EdgesOfTheForms) {
    EXPECT_EQ(IF(uint64_t{1234567}).ToString(2, 9), "1,234,567.00");
    // Past the last unit the exponent less 51 is appended: 54 - 51 = 3.
    EXPECT_EQ(IF(1.f, 54).ToChineseNumerals(), "1.00極+3");
    // A mantissa left above 1000 takes the empty suffix.
    EXPECT_EQ((IF::CreateInstance(5.f, -2) + 5000.f).ToString(), "5,000.0");
    // Cut, not rounded, and toward minus infinity for negatives.
    EXPECT_EQ(IF(1999.f, 0).ToString(), "1.9K");
    // -1.55 cut to one decimal toward minus infinity is -1.6.
    EXPECT_EQ(IF(-1550.f, 0).ToString(), "-1.6K");
    EXPECT_EQ(IF(-12.75f, 0).ToString(), "-12.8");
    EXPECT_EQ(IF(-123456.f, 0).ToChineseNumerals(), "-12.4万");
    // Small and full numbers.
    EXPECT_EQ(IF::CreateInstance(5.f, -2).ToString(0, 0), "5.00e-2");
    EXPECT_EQ(IF(uint64_t{1500}).ToStringInt(0, 7), "1,500");
    EXPECT_EQ(IF(12.f, 0).ToString(0, 3), "12");
    // A value given to the general composite formatting writes its short form.
    EXPECT_EQ(engine::Format("[{0}]", IF(12300.f, 0)), "[12.3K]");
}

TEST_F(InfiniteFloatText, CallerTablesAndLastUnit) {
    // The entry is chosen by index / 3. 1500 at index 3 uses entry 1; a million would need entry
    // 2, so it falls back to the exponent form.
    const std::vector<std::string> units{"", "k"};
    EXPECT_EQ(IF(1500.f, 0).ToString(units), "1.5k");
    EXPECT_EQ(IF(1.f, 6).ToString(units), "1.0e6");

    // Two entries cover numbers below 1e8. For 1e9 the second argument names the unit, and 9 - 51
    // gives the -42.
    const std::vector<std::string> myriad{"", "w"};
    EXPECT_EQ(IF(12300.f, 0).ToChineseNumerals(myriad, "W"), "1.2w");
    // Past the caller's table, the digit count still counts from the built-in one.
    EXPECT_EQ(IF(1.f, 9).ToChineseNumerals(myriad, "W"), "1.00W+-42");
    EXPECT_EQ(IF(5.f, 4).ToChineseNumeralsInt(myriad, "W"), "5.0w");
    EXPECT_EQ(IF(5000.f, 0).ToChineseNumeralsInt(myriad, "W"), "5000");
}

TEST_F(InfiniteFloatText, FollowsTheCurrentCulture) {
    engine::NumberCulture german;
    german.decimalSeparator = ",";
    german.groupSeparator = ".";
    // Sets the engine's culture, not one for a single call, so the calls below need no argument.
    // The exponent and myriad forms follow it too.
    engine::NumberCulture::SetCurrent(german);
    EXPECT_EQ(IF(1500.f, 0).ToString(2, 6), "1.500,00");
    EXPECT_EQ(IF(1500.f, 0).ToString(), "1,5K");
    EXPECT_EQ(IF(12300.f, 0).ToChineseNumerals(), "1,2万");
    EXPECT_EQ(IF::CreateInstance(5.f, -2).ToString(), "5,00e-2");
}

}  // namespace

/*
 * Pins the exact text produced by the number formatter and by composite format strings. Most tests
 * fill a table of expected and actual strings and hand it to ExpectAll, grouped by float, double,
 * integer and custom pattern. Composite formatting is then checked for widths, escapes and user
 * types that supply their own ToString, followed by the inputs that must throw FormatError. The
 * last test shows that separators come from the culture of the current engine unless one is passed
 * in.
 */
#include "engine/core/Format.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct Case {
    std::string expected;
    std::string actual;
};

// The actual strings are computed while the caller builds the vector, so a ToString that throws
// ends the test before any case is compared. The index in the message counts from 0 in table
// order.
void ExpectAll(const std::vector<Case>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(Format, FloatsRoundToSevenDigitsThenHalfAwayFromZero) {
    using engine::ToString;
    // Digits are cut to seven before the format applies: 33554432 becomes 33554430, and -12345.678
    // becomes -12345.68, which in exponent form is -1.234568e+004. Ties then go away from zero, so
    // 12.5 gives 13 and -1.5 gives -2.
    ExpectAll({
        {"13", ToString(12.5f, "F0")},
        {"-2", ToString(-1.5f, "F0")},
        {"0.13", ToString(0.125f, "F2")},  // a tie in binary too: away from zero, not to even
        {"33,554,430.00", ToString(33554432.f, "N2")},
        {"1,234.6", ToString(1234.5678f, "N1")},
        {"1.50", ToString(1.5f, "F2")},
        {"1.5", ToString(1.5f, "F1")},
        {"0.00", ToString(-0.004f, "F2")},  // no negative zero
        {"12.7", ToString(12.7f, "F1")},
        {"13", ToString(12.7f, "N0")},
        {"1.23", ToString(1.23f, "F")},
        {"1.50E+000", ToString(1.5f, "E2")},
        {"-1.234568e+004", ToString(-12345.678f, "e")},
        {"50.0 %", ToString(0.5f, "P1")},
        {"0.50", ToString(0.5f, "N")},
        {"16,777,220", ToString(16777216.f, "N0")},
    });
}

TEST(Format, DoublesRoundToFifteenDigitsFirst) {
    using engine::ToString;
    // The first rounding repairs binary error: 2.675 is stored slightly low, reads as
    // 2.67500000000000 at fifteen digits, and that tie then goes up to 2.68. Rounding the stored
    // value directly would give 2.67.
    ExpectAll({
        {"2.68", ToString(2.675, "F2")},  // 2.67499999... in binary
        {"1.01", ToString(1.005, "0.00")},
        {"123456789.123", ToString(123456789.123456789, "F3")},
        {"0.3", ToString(0.1 + 0.2, "F1")},
        {"1,000,000,000,000.00", ToString(1e12, "N")},
    });
}

TEST(Format, DefaultTextIsTheShortestThatReadsBack) {
    using engine::ToString;
    // A third needs eight digits, since 0.3333333 would read back as another float. Size alone
    // does not choose the exponent form: 1e7f prints as 1E+07, yet 16777216 stays plain because
    // its eight digits are all significant. NaN and the infinities ignore the format given.
    ExpectAll({
        {"0.1", ToString(0.1f)},
        {"0.33333334", ToString(1.f / 3.f)},
        {"1.5", ToString(1.5f)},
        {"1234.5", ToString(1234.5f, "G")},
        {"16777216", ToString(16777216.f)},
        {"1E+07", ToString(1e7f)},
        {"1E+20", ToString(1e20f)},
        {"0.0001", ToString(0.0001f)},
        {"1E-05", ToString(0.00001f)},
        {"-2.5", ToString(-2.5f)},
        {"0", ToString(-0.f)},
        {"0.1", ToString(0.1)},
        {"0.30000000000000004", ToString(0.1 + 0.2)},
        {"100000000000000", ToString(1e14)},
        {"1E+15", ToString(1e15)},
        {"1.23E+04", ToString(12345, "G3")},
        {"1.2346", ToString(1.23456f, "G5")},
        {"NaN", ToString(std::nanf(""), "F2")},
        {"Infinity", ToString(std::numeric_limits<float>::infinity())},
        {"-Infinity", ToString(-std::numeric_limits<double>::infinity(), "N0")},
    });
}

TEST(Format, Integers) {
    using engine::ToString;
    // The sign does not count towards the D width, so -5 with D2 is -05. The two 64-bit extremes
    // must keep every digit, which a detour through double would lose, and the smallest int64_t
    // has no positive counterpart to negate into.
    ExpectAll({
        {"05", ToString(5, "D2")},
        {"-05", ToString(-5, "D2")},
        {"123", ToString(123, "D2")},
        {"000", ToString(0, "D3")},
        {"0", ToString(0)},
        {"5.00", ToString(5, "F2")},
        {"1,234,567", ToString(1234567, "N0")},
        {"-9223372036854775808", ToString(std::numeric_limits<int64_t>::min())},
        {"18,446,744,073,709,551,615", ToString(std::numeric_limits<uint64_t>::max(), "N0")},
        {"1.234568E+007", ToString(12345678, "E")},
    });
}

TEST(Format, CustomPatterns) {
    using engine::ToString;
    // A comma after the last digit place divides by 1000, so 1234567 shows as 1235, while a comma
    // between places groups. A percent sign multiplies by 100. Sections split by semicolons serve
    // positive, negative and zero values, and the negative section supplies its own sign, hence
    // (5) for -5.
    ExpectAll({
        {"1,234,567", ToString(1234567, "#,0")},
        {"999", ToString(999, "#,0")},
        {"0", ToString(0, "#,0")},
        {"-1,234", ToString(-1234, "#,0")},
        {"1,234.50", ToString(1234.5f, "#,0.00")},
        {"1.50", ToString(1.5f, "0.00")},
        {"0.05", ToString(0.05, "0.00")},
        {"1.5", ToString(1.5f, "#.##")},
        {".5", ToString(0.5f, "#.##")},
        {"", ToString(0, "#")},
        {"3", ToString(2.5f, "0")},
        {"1235", ToString(1234567, "0,")},
        {"25.6%", ToString(0.256, "0.0%")},
        {"12-34", ToString(1234, "00-00")},
        {"(5)", ToString(-5, "0;(0)")},
        {"zero", ToString(0, "0;(0);zero")},
        {"zero", ToString(0.001, "0.0;-0.0;zero")},  // rounds to zero, so the zero section
        {"#5", ToString(5, "'#'0")},
        {"#5", ToString(5, "\\#0")},
        {"007", ToString(7, "000")},
    });
}

// Takes the text after the colon as its format: 1250 cents is 12.5, and F1 makes it $12.5. The
// call inside needs the engine:: qualifier because the member function hides the free function of
// the same name.
struct Money {
    int cents;
    std::string ToString(std::string_view format) const {
        std::string text = "$";
        return text.append(engine::ToString(cents / 100.0, format));
    }
};
// Offers no format parameter, so the composite formatter must also accept a ToString without
// arguments.
struct Named {
    std::string ToString() const { return "named"; }
};

TEST(Format, CompositeItems) {
    EXPECT_EQ(engine::Format("{0:F2} / {1}", 1.5f, 3), "1.50 / 3");
    EXPECT_EQ(engine::Format("{0:D2}'{1:D2}\"{2:D3}", 1, 5, 500), "01'05\"500");
    // A positive width pads on the left and a negative one on the right. Text longer than its
    // width is kept whole, not cut.
    EXPECT_EQ(engine::Format("{0,5}|{1,-4}|{2,3}", 42, "ab", "toolong"), "   42|ab  |toolong");
    EXPECT_EQ(engine::Format("{{{0}}}", 7), "{7}");
    EXPECT_EQ(engine::Format("{0} {1} {0}", true, 'x'), "True x True");
    EXPECT_EQ(engine::Format("{0}{1}", std::string("レベル"), std::string_view("!")), "レベル!");
    EXPECT_EQ(engine::Format("{0,4}|", "日本"), "  日本|");  // width counts characters, not bytes
    EXPECT_EQ(engine::Format("{0:F1} {1}", Money{1250}, Named{}), "$12.5 named");
    EXPECT_EQ(engine::Format("no items"), "no items");
}

TEST(Format, MalformedFormatsThrow) {
    // One argument means index 0 is the highest valid item, so {1} points past the end.
    EXPECT_THROW(engine::Format("{1}", 1), engine::FormatError);
    EXPECT_THROW(engine::Format("{0", 1), engine::FormatError);
    EXPECT_THROW(engine::Format("a}b", 1), engine::FormatError);
    EXPECT_THROW(engine::Format("{x}", 1), engine::FormatError);
    EXPECT_THROW(engine::Format("{0,}", 1), engine::FormatError);
    // D applies to integers and is refused for a float. X is refused even for an integer.
    EXPECT_THROW(engine::ToString(1.5f, "D2"), engine::FormatError);
    EXPECT_THROW(engine::ToString(15, "X"), engine::FormatError);
}

TEST(Format, CurrentCultureSetsTheSymbolsOfItsEngine) {
    std::string grouped, custom, plain;
    {
        engine::Engine engine;
        engine::NumberCulture german{.decimalSeparator = ",", .groupSeparator = "."};
        engine::NumberCulture::SetCurrent(german);
        // These texts must be taken before the second engine is created, because from then on its
        // culture is the current one.
        grouped = engine::Format("{0:N2}", 1234.5f);
        custom = engine::ToString(1234567, "#,0");
        plain = engine::ToString(0.5f);
        engine::Engine another;
        EXPECT_EQ(engine::ToString(0.5f), "0.5") << "another engine has a culture of its own";
    }
    EXPECT_EQ(grouped, "1.234,50");
    EXPECT_EQ(custom, "1.234.567");
    EXPECT_EQ(plain, "0,5");
    EXPECT_EQ(engine::ToString(0.5f), "0.5") << "without an engine the culture is the invariant one";

    // Sizes count from the right and the last one repeats: 123456789 splits into 789, then 56, 34
    // and 12. The culture is passed as an argument here, so no engine is needed.
    engine::NumberCulture indian{.groupSizes = {3, 2}};
    EXPECT_EQ(engine::ToString(int64_t{123456789}, "N0", indian), "12,34,56,789");
}

}  // namespace

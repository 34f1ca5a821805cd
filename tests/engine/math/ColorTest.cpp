/*
 * Checks the float colour, its byte counterpart and the hex text form, and how values pass between
 * them. Text and byte conversions share the same scale, 0 to 1 against 0 to 255, so many expected
 * values are multiples of 1/255. Malformed text is reported by an empty optional, and out-of-range
 * channels are clamped on the way to bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

using namespace engine;

TEST(ColorTest, DefaultIsTransparentBlack) {
    EXPECT_TRUE(Color::Equals(Color(), Color::Clear()));
    // Leaving alpha out gives an opaque colour, unlike the default constructor, whose alpha is 0.
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
}

TEST(ColorTest, FromHex_AcceptsSixAndEightDigits) {
    auto opaque = Color::FromHex("#FF8000");
    ASSERT_TRUE(opaque.has_value());
    EXPECT_TRUE(Color::Equals(*opaque, Color(1, 128.0f / 255.0f, 0, 1)));
    auto translucent = Color::FromHex("#0a0B0c80");
    ASSERT_TRUE(translucent.has_value());
    // Comparing as bytes keeps float rounding out of the check; digits of both cases are mixed on
    // purpose of coverage.
    EXPECT_TRUE(Color32(*translucent) == Color32(10, 11, 12, 128));
}

TEST(ColorTest, FromHex_RejectsMalformedText) {
    // Covers wrong digit counts (4, 7 and 9), a missing or different prefix, and a sign, space or
    // newline that a lenient number parser might let through.
    const std::vector<std::string> bad = {"",           "#",        "FF8000",    "#FF80",    "#FF8000F",
                                          "#FF800000F", "#GG0000",  "#FF 800",   " #FF8000", "#FF8000\n",
                                          "#-F8000",    "0xFF8000", "#FF8000FFF"};
    for (const auto& text : bad) EXPECT_FALSE(Color::FromHex(text).has_value()) << "\"" << text << "\"";
}

TEST(ColorTest, ToHex_RoundTripsThroughBytes) {
    // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHex(), "#FF8000FF");
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHex(false), "#FF8000");
    EXPECT_EQ(Color(2, -1, 0.2f, 0).ToHex(), "#FF003300");
    auto back = Color::FromHex(Color(0.2f, 0.4f, 0.6f, 0.8f).ToHex());
    ASSERT_TRUE(back.has_value());
    // These channels are exactly 51, 102, 153 and 204 out of 255, so the trip through bytes loses
    // nothing.
    EXPECT_TRUE(*back == Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST(ColorTest, Color32Conversion_ClampsAndRounds) {
    EXPECT_TRUE(Color32(Color(0.5f, 1.5f, -1.0f, 1.0f)) == Color32(128, 255, 0, 255));
    // 0.003 * 255 = 0.765 becomes 1 and 0.998 * 255 = 254.49 becomes 254, so truncation would fail
    // here.
    EXPECT_TRUE(Color32(Color(0.1f, 0.9f, 0.003f, 0.998f)) == Color32(26, 230, 1, 254));
    // NaN needs its own handling, since converting it to an integer is undefined in C++.
    EXPECT_EQ(Color32(Color(NAN, 0, 0, 0)).r, 0);
    Color c = Color32(51, 102, 153, 255).ToColor();
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
    EXPECT_TRUE(Color32(static_cast<Color>(Color32(1, 2, 3, 4))) == Color32(1, 2, 3, 4));
}

TEST(ColorTest, ArithmeticAndLerp) {
    EXPECT_TRUE(Color::Equals(Color(0.5f, 0.5f, 0.5f, 1) * Color(0.5f, 1, 0, 1), Color(0.25f, 0.5f, 0, 1)));
    // A scalar factor scales alpha along with the other channels.
    EXPECT_TRUE(Color::Equals(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(Color::Equals(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1)));
    EXPECT_TRUE(Color::Equals(Color::Lerp(Color::Black(), Color::White(), 3), Color::White()));
    EXPECT_TRUE(Color::Equals(Color::LerpUnclamped(Color::Black(), Color::Gray(), 2), Color(1, 1, 1, 1)));
    EXPECT_TRUE(Color::Red() == Color(1, 0.000001f, 0, 1));
    EXPECT_FALSE(Color::Red() == Color::Magenta());
}

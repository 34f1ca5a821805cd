/*
 * Pins how a colour becomes "#RRGGBB" text, how channels are added to or set with the result held
 * in 0 to 1, and how leading characters are cut from UTF-8 text. The first two tests run a table
 * of rows through one loop, so a new case needs just a new row. No engine is started, since the
 * functions are given plain values.
 */
#include "foundation/Extensions/ColorExtensions.h"

#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

using engine::Color;

namespace {

TEST(ColorExtensionsTest, ToColorCodeWritesClampedRoundedChannelsWithoutAlpha) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Color color;
        const char* code;
    };
    // 0.2 x 255 = 51 = 33 hex. 1.5 and -1 come out as FF and 00, and a NaN channel gives 00.
    const Case cases[] = {
        {{0.2f, 0.4f, 0.6f, 0.0f}, "#336699"},
        {{1.0f, 0.5f, 0.0f, 1.0f}, "#FF8000"},
        {{1.5f, -1.0f, 0.0f, 0.3f}, "#FF0000"},
        {{0.0f, 0.0f, 0.0f, 1.0f}, "#000000"},
        {{0.0f, 0.0f, 1.0f / 255.0f, 1.0f}, "#000001"},
        // x 255 gives exactly 2.5 and 0.5: halves go to the even byte.
        {{2.5f / 255.0f, 0.5f / 255.0f, 1.0f, 1.0f}, "#0200FF"},
        {{nan, 1.0f, 1.0f, 1.0f}, "#00FFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorExtensions::ToColorCode(c.color), c.code) << c.color.r << ", " << c.color.g << ", " << c.color.b;
    }
}

TEST(ColorExtensionsTest, ChannelArithmeticClampsToTheUnitRange) {
    const Color c(0.5f, 0.25f, 0.75f, 0.8f);
    struct Case {
        Color got;
        Color want;
    };
    // c is const, so the rows don't build on one another. In the last one green is 0.25 - 0.5,
    // held at 0, and alpha is 0.8 + 0.5, held at 1.
    const Case cases[] = {
        {ColorExtensions::AddA(c, 0.5f), {0.5f, 0.25f, 0.75f, 1.0f}},
        {ColorExtensions::AddR(c, -0.7f), {0.0f, 0.25f, 0.75f, 0.8f}},
        {ColorExtensions::AddG(c, 0.25f), {0.5f, 0.5f, 0.75f, 0.8f}},
        {ColorExtensions::AddB(c, 0.5f), {0.5f, 0.25f, 1.0f, 0.8f}},
        {ColorExtensions::SetR(c, -3.0f), {0.0f, 0.25f, 0.75f, 0.8f}},
        {ColorExtensions::SetG(c, 2.0f), {0.5f, 1.0f, 0.75f, 0.8f}},
        {ColorExtensions::SetB(c, 0.125f), {0.5f, 0.25f, 0.125f, 0.8f}},
        {ColorExtensions::SetA(c, 0.0f), {0.5f, 0.25f, 0.75f, 0.0f}},
        {ColorExtensions::Add(c, {0.75f, -0.5f, 0.125f, 0.5f}), {1.0f, 0.0f, 0.875f, 1.0f}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_TRUE(Color::Equals(cases[i].got, cases[i].want)) << "case " << i;
    }
    EXPECT_TRUE(Color::Equals(ColorExtensions::invisibleWhite, Color(1, 1, 1, 0)));
}

TEST(ColorExtensionsTest, SliceDropsLeadingCharactersAndNeverReadsPastTheEnd) {
    EXPECT_EQ(ColorExtensions::Slice("1FF8000", 1), "FF8000");
    EXPECT_EQ(ColorExtensions::Slice("abc", 0), "abc");
    EXPECT_EQ(ColorExtensions::Slice("abc", 2), "c");
    EXPECT_EQ(ColorExtensions::Slice("abc", 5), "");
    EXPECT_EQ(ColorExtensions::Slice("", 1), "");
    // C3 A9 is one code point of two bytes, so dropping one character removes both and leaves "x".
    EXPECT_EQ(ColorExtensions::Slice("\xC3\xA9x", 1), "x") << "a character is a whole code point";
    EXPECT_THROW(ColorExtensions::Slice("abc", -1), std::invalid_argument);
}

}  // namespace

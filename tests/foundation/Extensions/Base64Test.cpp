/*
 * Checks encoding and decoding against fixed pairs, the line-breaking form, and the exact reason
 * given for bad input.
 */
#include "foundation/Extensions/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Base64, EncodesStandardWithPaddingAndDecodesBack) {
    struct Case {
        std::string bytes, text;
    };
    // The lengths cover each padding case: a remainder of one byte gives two signs, two bytes give
    // one, and none gives none. The zero bytes need an explicit length, or the string would end at
    // the first.
    for (const Case& c : {Case{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"\xfb\xff", "+/8="},
                          {std::string("\0\0\0", 3), "AAAA"}}) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text) << c.text;
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, LinesBreakWithCrLfAndWhiteSpaceIsSkipped) {
    EXPECT_EQ(Base64::EncodeLines("foobar", 4), "Zm9v\r\nYmFy");
    EXPECT_EQ(Base64::EncodeLines("foob", 4), "Zm9v\r\nYg==");
    EXPECT_EQ(Base64::EncodeLines("foo", 4), "Zm9v") << "no break after the last line";
    // White space is dropped before grouping, so it may stand anywhere, even inside a group of
    // four.
    EXPECT_EQ(Base64::Decode(" Zm9v\r\n\tYg==\n"), "foob");
    EXPECT_EQ(Base64::Decode("Zm\v9v\fYmFy"), "foobar");
}

TEST(Base64, RejectsWhatIsNotBase64AndSaysWhere) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // Positions count from zero without white space: in "Zm 9v*A==" the star is at 4, not 5.
    // Padding is accepted only at the end of the last group, and after at least two characters.
    for (const Case& c : {Case{"Zg=", "3 characters, not a multiple of four"},
                          {"Zm9vY", "5 characters, not a multiple of four"},
                          {"Z===", "a bad character at 1"},
                          {"====", "a bad character at 0"},
                          {"Zm=v", "a bad character at 2"},
                          {"Zg==Zg==", "a bad character at 2"},
                          {"Zm9v-A==", "a bad character at 4"},
                          {"Zm 9v*A==", "a bad character at 4"},
                          {std::string("Zm9v\0A==", 8), "a bad character at 4"}}) {
        try {
            Base64::Decode(c.text);
            // A decode that returns normally has to fail the case here, as the catch block would
            // never run.
            ADD_FAILURE() << c.text << " decoded";
        } catch (const Base64::Error& e) {
            EXPECT_EQ(e.Reason(), c.reason) << c.text;
        }
    }
}

}  // namespace

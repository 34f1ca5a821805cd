/*
 * Checks how ParseCommandLine turns a list of arguments into options or refuses it. The first test
 * reads back the fields of a full line, an empty one and one with just a size. The second runs a
 * table of bad lines, each of which must give no result and leave an error text containing the
 * expected words.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace app {
namespace {

TEST(CommandLineTest, ReadsEveryOptionInBothSpellings) {
    std::string error;
    // The list mixes a value given as its own argument with one joined by "=", so one call takes
    // both paths. --screenshot-dir is accepted because --autoplay is present; alone it is refused
    // in the table below.
    auto line = ParseCommandLine(
        {"--headless", "--frames", "12", "--screenshot=out.png", "--data-dir", "/tmp/d", "--input", "taps.json",
         "--content=content", "--autoplay", "3", "--screenshot-dir=shots", "--size", "1080x2400"},
        error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->frames, 12);
    EXPECT_EQ(line->screenshot, "out.png");
    EXPECT_EQ(line->dataDir, "/tmp/d");
    EXPECT_EQ(line->inputScript, "taps.json");
    EXPECT_EQ(line->contentDir, "content");
    EXPECT_EQ(line->autoplay, 3);
    EXPECT_EQ(line->screenshotDir, "shots");
    EXPECT_EQ(line->width, 1080);
    EXPECT_EQ(line->height, 2400);
    EXPECT_FALSE(line->help);

    auto none = ParseCommandLine({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->frames);
    EXPECT_FALSE(none->headless);
    EXPECT_FALSE(none->autoplay);
    EXPECT_EQ(none->width, 540);
    EXPECT_EQ(none->height, 960);
    auto wide = ParseCommandLine({"--size=1280x720"}, error);
    ASSERT_TRUE(wide) << error;
    EXPECT_EQ(wide->width, 1280);
    EXPECT_EQ(wide->height, 720);
}

TEST(CommandLineTest, BadArgumentsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The messages are fragments looked up with find, so a row may pin down just the quoted value.
    // "12x" must be refused whole, not read as 12, and 20000 lies above the limit of 16384.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a number"},
        {{"--frames", "0"}, "1 or more, not \"0\""},
        {{"--frames", "12x"}, "not \"12x\""},
        {{"--frames=-3"}, "not \"-3\""},
        {{"--autoplay"}, "--autoplay needs a number of levels"},
        {{"--autoplay", "0"}, "--autoplay needs a whole number of 1 or more, not \"0\""},
        {{"--autoplay=two"}, "not \"two\""},
        {{"--screenshot-dir"}, "--screenshot-dir needs a folder"},
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--size"}, "--size needs a size WxH"},
        {{"--size", "1080"}, "--size needs WxH, each a whole number from 1 to 16384, not \"1080\""},
        {{"--size", "0x960"}, "not \"0x960\""},
        {{"--size", "540x"}, "not \"540x\""},
        {{"--size", "540x960x2"}, "not \"540x960x2\""},
        {{"--size", "-540x960"}, "not \"-540x960\""},
        {{"--size", "20000x960"}, "not \"20000x960\""},
        {{"--screenshot-dir", "shots"}, "--screenshot-dir needs --autoplay N"},
        {{"--fullscreen"}, "unknown argument \"--fullscreen\""},
        {{"level1"}, "unknown argument \"level1\""},
    };
    for (const auto& c : cases) {
        // A new string for each row keeps an earlier message from satisfying a later check.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace app

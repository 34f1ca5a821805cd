/*
 * Starts the app from a command line and judges it from outside: by its exit status, by phrases in
 * its combined output and by the pixels of the PNG it saves. Runs use either the small test
 * content, whose first scene clears to red, or the shipped game. A test builds its arguments from
 * paths inside its own temporary folder, runs the app to its end and then reads what the run left
 * there. Many checks stream the run's output, so a failure shows what the app said.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(APP_TEST_FIXTURES) + "/content";

/// Runs the app on the test content with the arguments, stdout and stderr together.
apptest::CommandResult RunApp(const std::string& args, const std::string& prefix = apptest::kNoDisplay) {
    return apptest::RunApp(kContent, args, prefix);
}

/// The centre pixel of a PNG file; black when it cannot be read.
engine::Color CentreOf(const fs::path& path) {
    engine::Texture2D picture;
    if (!apptest::LoadPng(path, picture)) return {};
    return picture.GetPixel(picture.Width() / 2, picture.Height() / 2);
}

// The test content's first scene is a camera clearing to red.
void ExpectRed(const fs::path& shot, const std::string& output) {
    engine::Color c = CentreOf(shot);
    // A tolerance of 0.01 is about two steps of an 8-bit channel: 253/255 = 0.992 still passes as
    // full red, 252/255 = 0.988 does not.
    EXPECT_NEAR(c.r, 1.f, 0.01f) << output;
    EXPECT_NEAR(c.g, 0.f, 0.01f) << output;
    EXPECT_NEAR(c.b, 0.f, 0.01f) << output;
}

class AppRunTest : public ::testing::Test {
protected:
    engine::testing::TempDir temp{"app-run"};
    // Must stay below temp: members are initialised in the order of declaration, and this one
    // reads the folder temp has made.
    const fs::path dir{temp.Dir()};
};

TEST_F(AppRunTest, HeadlessRunDrawsTheFirstSceneIntoTheScreenshotAndQuits) {
    fs::path shot = dir / "last.png";
    auto r = RunApp("--headless --frames 5 --data-dir " + (dir / "data").string() + " --screenshot " + shot.string());
    EXPECT_EQ(r.status, 0) << r.output;
    ExpectRed(shot, r.output);
}

// The screenshot is of a frame the player saw: a run that ends while the shipped game loads waits for its first
// frame shown, one frame into its fade-in; a longer run shows the level faded in.
TEST_F(AppRunTest, TheScreenshotIsOfTheLastFrameShown) {
    // The corner shows the camera's background #2B3A4A, through the black cover that fades over 12 frames.
    const engine::Color background(43 / 255.0f, 58 / 255.0f, 74 / 255.0f);
    // The limits are fractions of the background's blue, 74 of 255. One frame into the fade lets
    // roughly 1/12 through, about blue 6, inside 0.03 to 0.3 (blue 2 to 22); the long run must
    // come within 3 percent of the full 74.
    struct Case {
        int frames;
        float shownMin, shownMax;
    };
    for (const Case c : {Case{1, 0.03f, 0.3f}, Case{30, 0.97f, 1.03f}}) {
        SCOPED_TRACE("--frames " + std::to_string(c.frames));
        const fs::path shot = dir / ("game-" + std::to_string(c.frames) + ".png");
        auto game = apptest::RunApp(apptest::ShippedContent(), "--headless --frames " + std::to_string(c.frames) +
                                                                   " --data-dir " + (dir / "game").string() +
                                                                   " --screenshot " + shot.string());
        // Both cases use this data folder, so it is cleared for the next one to start as a first
        // run does.
        fs::remove_all(dir / "game");
        EXPECT_EQ(game.status, 0) << game.output;
        engine::Texture2D picture;
        ASSERT_TRUE(apptest::LoadPng(shot, picture)) << game.output;
        const engine::Color corner = picture.GetPixel(4, picture.Height() - 5);
        EXPECT_GE(corner.b / background.b, c.shownMin) << "blue " << corner.b * 255;
        EXPECT_LE(corner.b / background.b, c.shownMax) << "blue " << corner.b * 255;
        // Black laid over a colour scales all channels alike, so red over blue stays 43/74 = 0.58
        // at any stage of the fade. The margin of 0.1 allows for rounding in the dark frame: red 4
        // over blue 6 is 0.67.
        EXPECT_NEAR(corner.r / corner.b, background.r / background.b, 0.1f) << "the background's hue";
    }
}

TEST_F(AppRunTest, MissingFirstSceneFailsTheRunNamingIt) {
    fs::create_directories(dir / "content");
    std::ofstream(dir / "content/settings.json")
        << R"({"productName": "X", "version": "1.0.0", "firstScene": "Nowhere", "physicsStep": 0.02,
              "layers": ["Default"]})";
    std::ofstream(dir / "content/catalog.json") << R"({"assets": []})";
    auto r = RunApp("--headless --frames 5 --content " + (dir / "content").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("\"Nowhere\" could not be loaded"), std::string::npos) << r.output;
}

TEST_F(AppRunTest, ContentCheckReportsTheCatalog) {
    auto good = RunApp("--check-content");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_NE(good.output.find("1 catalog entry checked, 0 problems"), std::string::npos) << good.output;

    fs::copy(kContent, dir / "content", fs::copy_options::recursive);
    // Opening the copied scene for writing empties it first. The rest of the copy is the content
    // that has just passed, so the status 1 and the named file come from this change.
    std::ofstream(dir / "content/Scenes/Main.json") << R"({"objects": [{"name": 3}]})";
    auto bad = RunApp("--check-content --content " + (dir / "content").string());
    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_NE(bad.output.find("Main.json"), std::string::npos) << bad.output;
}

TEST_F(AppRunTest, WithoutADisplayTheRunIsOffscreen) {
    auto r = RunApp("--frames 2");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("offscreen"), std::string::npos) << r.output;
}

TEST_F(AppRunTest, ScriptedInputIsPlayedAndABadScriptStopsTheRunWithItsError) {
    fs::path good = dir / "taps.json";
    std::ofstream(good) << R"({"steps": [{"frame": 1, "press": [10, 10]}, {"frame": 3, "release": [10, 10]}]})";
    EXPECT_EQ(RunApp("--headless --frames 4 --input " + good.string()).status, 0);

    fs::path bad = dir / "bad.json";
    std::ofstream(bad) << R"({"steps": [{"frame": 1, "press": "here"}]})";
    auto r = RunApp("--headless --frames 4 --input " + bad.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("bad.json: step 0: \"press\" must be a point"), std::string::npos) << r.output;
}

// The worked example of docs/input-scripts.md draws the boss's road on the first stage; a press before the level is
// in play draws nothing, and the run says so once.
TEST_F(AppRunTest, TheDocumentedInputScriptWinsTheFirstStageAndAnEarlyPressIsSaid) {
    // lexically_normal folds the parents away in the text alone: /r/a/b/c/../../../docs becomes
    // /r/docs. The docs folder must therefore lie in the folder three levels above the fixtures.
    const fs::path docs = (fs::path(APP_TEST_FIXTURES) / ".." / ".." / ".." / "docs").lexically_normal();
    auto won =
        apptest::RunApp(apptest::ShippedContent(), "--headless --frames 400 --data-dir " + (dir / "won").string() +
                                                       " --input " + (docs / "examples/first-road.json").string());
    EXPECT_EQ(won.status, 0) << won.output;
    EXPECT_NE(won.output.find("PublisherSdk: LevelCompleted 1"), std::string::npos) << won.output;
    EXPECT_EQ(won.output.find("--input:"), std::string::npos) << won.output;

    fs::path early = dir / "early.json";
    std::ofstream(early) << R"({"steps": [{"frame": 0, "press": [270, 168]}, {"frame": 1, "release": [270, 168]},
                                         {"frame": 2, "press": [270, 168]}, {"frame": 3, "release": [270, 168]}]})";
    auto r = apptest::RunApp(apptest::ShippedContent(), "--headless --frames 200 --data-dir " +
                                                            (dir / "early").string() + " --input " + early.string());
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string said = "--input: 2 presses (the first at script frame 0) began while the game was still loading";
    // The message starts with the option's name, so searching from at + 1 passes over this one and
    // finds a repeat. If it is absent, at is npos: the next search fails as well, and at + 1 wraps
    // to 0, which searches the whole output.
    const size_t at = r.output.find(said);
    EXPECT_NE(at, std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the first level was in play from script frame", at), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("--input:", at + 1), std::string::npos) << "said once\n" << r.output;
}

TEST_F(AppRunTest, BadArgumentsPrintTheUsageAndFail) {
    auto r = RunApp("--frames none");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("usage: app"), std::string::npos);
    // The help names this copy's folders, the keys and what each exit status means.
    auto help = RunApp("--help --data-dir " + (dir / "data").string());
    EXPECT_EQ(help.status, 0);
    // A braced list in a range-for needs one element type, hence the wrapped literals. The double
    // spaces and the leading line break are part of the match, so the help's layout is held too.
    for (const std::string& text : {"content  " + kContent, "data     " + (dir / "data").string(),
                                    std::string("Escape is the back key"), std::string("\n  2  the command line")}) {
        EXPECT_NE(help.output.find(text), std::string::npos) << text << "\n" << help.output;
    }
    auto v = RunApp("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.output, "9.8.7\n");
}

TEST_F(AppRunTest, WindowRunUnderXvfbDrawsFramesAndClosesCleanly) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path shot = dir / "window.png";
    // -a lets xvfb-run pick a free display number, so runs side by side do not collide. Unsetting
    // WAYLAND_DISPLAY keeps the app on the virtual X screen when the tests run inside a Wayland
    // desktop.
    auto r = RunApp("--frames 20 --screenshot " + shot.string(),
                    "xvfb-run -a -s '-screen 0 1024x1280x24' env -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Drawing in a window"), std::string::npos) << r.output;
    ExpectRed(shot, r.output);
}

TEST_F(AppRunTest, TheSizeOptionSizesTheHeadlessFramesAndTheXvfbWindow) {
    struct Case {
        const char* prefix;
        const char* size;
        int width;
        int height;
    };
    const bool xvfb = std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
    const Case cases[] = {
        {apptest::kNoDisplay, "300x500", 300, 500},
        {apptest::kNoDisplay, "640x360", 640, 360},
        {"xvfb-run -a -s '-screen 0 1024x1280x24' env -u WAYLAND_DISPLAY", "720x400", 720, 400},
    };
    for (const Case& c : cases) {
        const bool window = std::string(c.prefix) != apptest::kNoDisplay;
        // Without xvfb-run the loop passes over the window case alone, so the two headless sizes
        // are still checked; a GTEST_SKIP here would end the whole test.
        if (window && !xvfb) continue;
        SCOPED_TRACE(c.size);
        const fs::path shot = dir / (std::string(c.size) + ".png");
        auto r = RunApp(
            std::string(window ? "" : "--headless ") + "--frames 5 --size " + c.size + " --screenshot " + shot.string(),
            c.prefix);
        EXPECT_EQ(r.status, 0) << r.output;
        engine::Texture2D picture;
        ASSERT_TRUE(apptest::LoadPng(shot, picture)) << r.output;
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.Height(), c.height);
        ExpectRed(shot, r.output);
    }
}

}  // namespace

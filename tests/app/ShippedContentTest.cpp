#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShippedContent = fs::path(APP_TEST_FIXTURES) / ".." / ".." / ".." / "content";

struct RunResult {
    int status = -1;
    std::string output;
};

RunResult RunShipped(const std::string& args) {
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + APP_BINARY + " --content " +
                          kShippedContent.string() + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

bool IsWhite(const engine::Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

/// White pixels in a box given in fractions of the picture, rows from the top (the picture stores them from the bottom).
int WhiteIn(const engine::Texture2D& picture, float x0, float x1, float y0, float y1) {
    int count = 0;
    for (int y = int((1 - y1) * picture.Height()); y < int((1 - y0) * picture.Height()); ++y) {
        for (int x = int(x0 * picture.Width()); x < int(x1 * picture.Width()); ++x) {
            if (IsWhite(picture.GetPixel(x, y))) ++count;
        }
    }
    return count;
}

class ShippedContentTest : public ::testing::Test {
protected:
    ShippedContentTest() : dir(fs::path(::testing::TempDir()) / ("shipped-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~ShippedContentTest() override { fs::remove_all(dir); }
    fs::path dir;
};

// A first start with no save: the persistent root loads the stage list, stage 1 is built and play begins, and
// the screen shows the level label over the stage.
TEST_F(ShippedContentTest, FirstStartPlaysStageOneUnderTheLevelLabel) {
    const fs::path shot = dir / "main.png";
    RunResult r =
        RunShipped("--headless --frames 300 --data-dir " + (dir / "data").string() + " --screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("LevelStarted 1\n"), std::string::npos) << r.output;

    std::ifstream in(shot, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Texture2D picture;
    ASSERT_TRUE(!bytes.empty() && picture.LoadImage(bytes)) << r.output;
    // The label is centred at the top; the stage number sits at its right end, and the cover has faded.
    EXPECT_GT(WhiteIn(picture, 0.30f, 0.60f, 0.04f, 0.12f), 200) << "no label text";
    EXPECT_GT(WhiteIn(picture, 0.60f, 0.70f, 0.04f, 0.12f), 50) << "no stage number after the label";
    EXPECT_EQ(WhiteIn(picture, 0.0f, 1.0f, 0.3f, 0.7f), 0) << "the middle of the screen is not the stage";
}

}  // namespace

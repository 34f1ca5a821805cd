#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

bool IsWhite(const engine::Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

int WhiteIn(const engine::Texture2D& picture, float x0, float x1, float y0, float y1) {
    return apptest::CountPixels(picture, x0, x1, y0, y1, IsWhite);
}

class ShippedContentTest : public ::testing::Test {
protected:
    engine::testing::TempDir temp{"shipped"};
    const fs::path dir{temp.Dir()};
};

// A first start with no save: the persistent root loads the stage list, stage 1 is built and play begins, and
// the screen shows the level label over the stage.
TEST_F(ShippedContentTest, FirstStartPlaysStageOneUnderTheLevelLabel) {
    const fs::path shot = dir / "main.png";
    apptest::CommandResult r =
        apptest::RunApp(apptest::ShippedContent(), "--headless --frames 300 --data-dir " + (dir / "data").string() +
                                                       " --screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("LevelStarted 1\n"), std::string::npos) << r.output;

    engine::Texture2D picture;
    ASSERT_TRUE(apptest::LoadPng(shot, picture)) << r.output;
    // The label is centred at the top; the stage number sits at its right end, and the cover has faded.
    EXPECT_GT(WhiteIn(picture, 0.30f, 0.60f, 0.04f, 0.12f), 200) << "no label text";
    EXPECT_GT(WhiteIn(picture, 0.60f, 0.70f, 0.04f, 0.12f), 50) << "no stage number after the label";
    EXPECT_EQ(WhiteIn(picture, 0.0f, 1.0f, 0.3f, 0.7f), 0) << "the middle of the screen is not the stage";
}

}  // namespace

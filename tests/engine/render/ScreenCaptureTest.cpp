/*
 * Puts a symbolic link where a temporary file beside the screenshot might go, writes the PNG and
 * checks that the link's target is unchanged while the screenshot itself decodes.
 */
#include "engine/render/ScreenCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileIO.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Reads as binary so that the PNG bytes come back unaltered; the same call serves for the text
// file.
std::string Slurp(const fs::path& path) {
    return engine::FileIO::ReadAllText(path.string(), engine::FileKind::ContentBinary).text;
}

TEST(ScreenCaptureTest, WritePng_NeverWritesThroughAPlantedLink) {
    engine::testing::TempDir dir;
    const fs::path outside = fs::path(dir.Dir()) / "outside.txt";
    // The unnamed stream is destroyed at the end of this statement, so the text is on disk before
    // the link is made.
    std::ofstream(outside) << "the user's own file";
    const fs::path shot = fs::path(dir.Dir()) / "shots" / "ScreenShot.png";
    fs::create_directories(shot.parent_path());
    // The name the screenshot's temporary file once had, fixed and so easy to plant.
    fs::create_symlink(outside, shot.string() + ".tmp");

    engine::Texture2D picture(4, 2, engine::TextureFormat::RGB24, false);
    ASSERT_TRUE(engine::ScreenCapture::WritePng(shot.string(), picture));
    EXPECT_EQ(Slurp(outside), "the user's own file");
    engine::Texture2D back;
    EXPECT_TRUE(back.LoadImage([&] {
        const std::string bytes = Slurp(shot);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }()));
    EXPECT_EQ(back.Width(), 4);
}

}  // namespace

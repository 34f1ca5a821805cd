#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "CommandLine.h"
#include "Runner.h"
#include "engine/core/Log.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"
#include "game/Testing/FreshStart.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPictures = fs::path(APP_TEST_FIXTURES) / "pictures";
constexpr long kFrames = 150;

/// Plays `stage` of `content` in this process for a fixed number of frames, drawn offscreen, and writes the last
/// frame to `shot`.
int Picture(const std::string& content, int stage, const fs::path& shot) {
    engine::testing::TempDir data("stage-picture");
    app::CommandLine line;
    line.headless = true;
    line.dataDir = data.Dir();
    line.contentDir = content;
    line.frames = kFrames;
    line.screenshot = shot.string();
    app::RunHooks hooks;
    hooks.onStarted = [stage] { unit_test::FreshStart::SaveStage(stage); };
    return app::Run(line, hooks);
}

/// Compares the picture with the stored one: a little rounding is allowed, a moved or missing part is not.
/// STAGE_PICTURES_UPDATE=1 stores the picture instead.
void ExpectSamePicture(const fs::path& shot, const std::string& name) {
    const fs::path reference = kPictures / name;
    if (const char* update = std::getenv("STAGE_PICTURES_UPDATE"); update && std::string(update) == "1") {
        fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "stored " << reference;
    }
    engine::Texture2D expected, actual;
    ASSERT_TRUE(apptest::LoadPng(reference, expected)) << reference;
    ASSERT_TRUE(apptest::LoadPng(shot, actual)) << shot;
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    const auto a = actual.GetPixels32();
    const auto e = expected.GetPixels32();
    int differing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int d = std::max({std::abs(a[i].r - e[i].r), std::abs(a[i].g - e[i].g), std::abs(a[i].b - e[i].b)});
        if (d > 8) ++differing;
    }
    // An edge pixel may round the other way; a part drawn elsewhere or not at all changes hundreds.
    EXPECT_LE(differing, static_cast<int>(a.size() / 2000)) << name << ": " << differing << " pixels differ";
    if (::testing::Test::HasFailure())
        fs::copy_file(shot, fs::path(::testing::TempDir()) / name, fs::copy_options::overwrite_existing);
}

class StagePictureTest : public ::testing::Test {
protected:
    StagePictureTest() { engine::Log::SetStderrEnabled(false); }
    ~StagePictureTest() override { engine::Log::SetStderrEnabled(true); }
    engine::testing::TempDir dir{"stage-picture"};
};

// The last shipped stage and the heavy benchmark stage, drawn as they were drawn one part at a time.
TEST_F(StagePictureTest, TheLastStageLooksAsBefore) {
    const fs::path shot = fs::path(dir.Dir()) / "last.png";
    ASSERT_EQ(Picture(APP_CONTENT, 18, shot), 0);
    ExpectSamePicture(shot, "LastStage.png");
}

TEST_F(StagePictureTest, TheHeavyStageLooksAsBefore) {
    const fs::path content = fs::path(dir.Dir()) / "content";
    unit_test::FreshStart::ContentWithOnlyStage(APP_CONTENT, content, "BenchHeavy");
    const fs::path shot = fs::path(dir.Dir()) / "heavy.png";
    ASSERT_EQ(Picture(content.string(), 1, shot), 0);
    ExpectSamePicture(shot, "HeavyStage.png");
}

// A fresh start holds its pictures back while the game loads: the first frame shown has the stage on it (under
// the cover that has begun to fade), and so does every later one.
TEST_F(StagePictureTest, TheFirstFrameShownShowsTheStage) {
    app::CommandLine line;
    line.headless = true;
    line.dataDir = dir.Dir() + "/data";
    line.contentDir = APP_CONTENT;
    line.frames = 30;
    app::RunHooks hooks;
    long frame = 0, firstShown = 0;
    std::vector<long> dark;
    hooks.afterFrame = [&] {
        ++frame;
        const long shown = engine::RenderPipeline::Get().PresentedFrames();
        if (shown == 0) return false;
        if (!firstShown) firstShown = frame;
        // Read back what was shown: the picture stays in the offscreen target after it is presented.
        auto picture = engine::ScreenCapture::CaptureScreenshotAsTexture();
        int lit = 0;
        const auto pixels = picture->GetPixels32();
        for (const auto& p : pixels) lit += p.r + p.g + p.b > 24;
        if (lit < static_cast<int>(pixels.size() / 10)) dark.push_back(frame);
        return false;
    };
    ASSERT_EQ(app::Run(line, hooks), 0);
    EXPECT_GT(firstShown, 1) << "the loading frames are not shown";
    EXPECT_LE(firstShown, 10);
    EXPECT_TRUE(dark.empty()) << "frame " << dark.front() << " was shown without the stage";
}

}  // namespace

/*
 * Runs the share and screenshot managers against a simulated engine and checks what reaches the
 * Java bridge, what lands on disk and what each callback hears. A share call becomes a recorded
 * bridge call text, and the host's answer comes back through OnShareManagerResult to the callback
 * held for that request. The screenshot fixture builds on the share fixture, so both managers work
 * in the same temporary data folder. Tests step frames by hand, which lets the time-out cases run
 * on simulated seconds.
 */
#include "framework/Managers/ScreenShotManager.h"
#include "framework/Managers/ShareManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Messaging.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/PersistentData.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ShareTest : public ::testing::Test {
protected:
    // The data folder is redirected before the manager is created, so the paths it builds fall
    // inside the temporary folder. Clearing the bridge last drops calls recorded during start-up.
    void SetUp() override {
        PersistentData::SetOverride(dir.string());
        holder = SceneObject::Create("ShareManager");
        share = holder->AddComponent<ShareManager>();
        JavaBridge::Current().ClearCalls();
    }
    // Filters the bridge's log by method name and keeps call order, so other bridge calls don't
    // shift the indices that tests use.
    std::vector<std::string> Posts() const {
        std::vector<std::string> posts;
        for (const auto& text : JavaBridge::Current().CallTexts()) {
            if (text.find("postTwitterOrFacebook") != std::string::npos) posts.push_back(text);
        }
        return posts;
    }

    engine::testing::TestEngine test;
    engine::testing::TempDir temp{"share"};
    // Must stay declared after temp: members are initialised in declaration order, and this one
    // reads the folder's path.
    const fs::path dir{temp.Dir()};
    SceneObject* holder = nullptr;
    ShareManager* share = nullptr;
};

TEST_F(ShareTest, TwitterSendsTheMessageFacebookSendsNone) {
    share->ShareTwitter("hello", "/tmp/a.png", nullptr);
    share->ShareTwitter("", "", nullptr);
    share->ShareFacebook("ignored", "/tmp/b.png", nullptr);
    const std::vector<std::string> posts = Posts();
    ASSERT_EQ(posts.size(), 3u);
    // The first argument selects the network, true for Twitter and false for Facebook. The second
    // is the message and the last is the image path, both passed through even when empty.
    EXPECT_EQ(posts[0], R"(engine.player.HostActivity.postTwitterOrFacebook(true, "hello", "", "/tmp/a.png"))");
    EXPECT_EQ(posts[1], R"(engine.player.HostActivity.postTwitterOrFacebook(true, "", "", ""))");
    EXPECT_EQ(posts[2], R"(engine.player.HostActivity.postTwitterOrFacebook(false, "", "", "/tmp/b.png"))");
}

TEST_F(ShareTest, ATextureIsWrittenAsPngBeforeItsPost) {
    Texture2D texture(4, 2);
    texture.SetPixel(1, 1, Color(1, 0, 0, 1));
    share->ShareFacebook("x", texture, nullptr);
    EXPECT_EQ(share->TexturePath(), dir.string() + "/SNSTexture.png");
    std::ifstream in(share->TexturePath(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Comparing with a fresh encode of the same texture shows that the whole file was flushed and
    // closed by the time the share call returned.
    EXPECT_EQ(bytes, texture.EncodeToPNG());
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_NE(Posts()[0].find("SNSTexture.png"), std::string::npos);
}

TEST_F(ShareTest, OnlyResultZeroIsSuccess) {
    // "00" would equal zero if parsed as a number, yet it must count as a failure, so the answer
    // is compared as text. The empty answer fails too.
    for (const char* answer : {"0", "1", "", "00"}) {
        std::vector<bool> results;
        share->ShareTwitter("a", "p", [&](bool ok) { results.push_back(ok); });
        // The message is addressed by scene object name, so it arrives only because SetUp named
        // the object "ShareManager".
        EXPECT_TRUE(Messaging::SendMessage("ShareManager", "OnShareManagerResult", answer));
        EXPECT_EQ(results, (std::vector<bool>{std::string(answer) == "0"})) << '"' << answer << '"';
    }

    ShareManager* fresh = SceneObject::Create("Other")->AddComponent<ShareManager>();
    EXPECT_EQ(ShareManager::Instance(), share) << "a second manager removes itself";
    (void)fresh;
}

TEST_F(ShareTest, EachRequestHearsExactlyOneAnswer) {
    std::vector<std::string> heard;
    share->ShareTwitter("a", "p", [&](bool ok) { heard.push_back(std::string("first ") + (ok ? "ok" : "failed")); });
    share->ShareTwitter("b", "p", [&](bool ok) { heard.push_back(std::string("second ") + (ok ? "ok" : "failed")); });
    // Only one request can wait at a time. Starting the second answers the first with false inside
    // that call, before any host result, so the single "0" that follows belongs to the second.
    EXPECT_EQ(heard, (std::vector<std::string>{"first failed"})) << "the replaced request is answered at once";
    share->OnShareManagerResult("0");
    share->OnShareManagerResult("0");  // a repeated or late answer finds nothing waiting
    EXPECT_EQ(heard, (std::vector<std::string>{"first failed", "second ok"}));
    EXPECT_FALSE(share->IsWaiting());
}

// With the time scale at zero, scaled time stands still, so this passes only if the time-out is
// measured in unscaled time. At 0.1 seconds a frame, 0.8 seconds is still inside the 1.0 limit and
// 1.2 seconds is past it.
TEST_F(ShareTest, AShareTheHostNeverAnswersFailsAfterTheTimeOut_AlsoAtTimeScaleZero) {
    // The expected warning is kept off the console, while test.Logs() still records it. The
    // setting is global, so the test turns it back on at the end.
    Log::SetStderrEnabled(false);
    share->shareTimeout = 1.0f;
    Time::TimeScale(0.0f);
    test.FrameDelta(0.1f);
    std::vector<bool> results;
    share->ShareFacebook("x", "p", [&](bool ok) { results.push_back(ok); });
    test.RunSeconds(0.8f);
    EXPECT_TRUE(results.empty());
    test.RunSeconds(0.4f);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Warning, "did not answer"));
    // The time-out has already used up the callback, so a late success must not add a second
    // entry.
    share->OnShareManagerResult("0");
    test.RunSeconds(2.0f);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    Log::SetStderrEnabled(true);
}

TEST_F(ShareTest, AFailedPostDropsItsCallback) {
    // A second manager, not yet gone, has no host worker to post through.
    ShareManager* other = SceneObject::Create("Other")->AddComponent<ShareManager>();
    ASSERT_NE(ShareManager::Instance(), other);
    int runs = 0;
    // The caller learns of this failure through the exception alone. The callback is not also run
    // with false, and it must not stay stored, or the later "0" would run it.
    EXPECT_THROW(other->ShareTwitter("x", "p", [&](bool) { ++runs; }), std::runtime_error);
    EXPECT_FALSE(other->IsWaiting());
    other->OnShareManagerResult("0");
    EXPECT_EQ(runs, 0);
}

TEST_F(ShareTest, WithoutACallbackAResultDoesNothing) { EXPECT_NO_THROW(share->OnShareManagerResult("0")); }

class ScreenShotTest : public ShareTest {
protected:
    // The base SetUp has to run first: it redirects the data folder and creates the share manager
    // that the screenshot manager posts through.
    void SetUp() override {
        ShareTest::SetUp();
        fallback = std::make_shared<Texture2D>(2, 2);
        shots = SceneObject::Create("ScreenShot")->AddComponent<ScreenShotManager>();
        // Only a bare pointer is handed over, so the fixture's shared_ptr has to keep the texture
        // alive for the whole test.
        shots->defaultScreenShotTexture = fallback.get();
    }
    std::shared_ptr<Texture2D> fallback;
    ScreenShotManager* shots = nullptr;
};

// The old file must go before the capture starts, because the file's existence is the sign of
// completion: a leftover would report success at once.
TEST_F(ScreenShotTest, CaptureRemovesTheOldFileFirstAndCallsBackOnceTheNewOneExists) {
    EXPECT_EQ(shots->ImagePath(), dir.string() + "/ScreenShot.png");
    FileIO::WriteAllText(shots->ImagePath(), "old");
    std::vector<std::string> steps;
    bool oldGoneBefore = false;
    shots->CaptureScreenShot(
        [&] {
            steps.push_back("before");
            oldGoneBefore = !shots->ExistsScreenShot();
        },
        [&] { steps.push_back("after"); }, [&](bool written) { steps.push_back(written ? "done" : "failed"); });
    // The call returns before anything is written, so the new file can only appear in a later
    // frame.
    EXPECT_FALSE(shots->ExistsScreenShot());
    ASSERT_TRUE(test.RunUntil([&] { return steps.size() == 3; }, 20));
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "after", "done"}));
    EXPECT_TRUE(oldGoneBefore);
    EXPECT_TRUE(shots->ExistsScreenShot());
    std::shared_ptr<Texture2D> texture = shots->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture.get(), fallback.get());
    EXPECT_NE(shots->GetSprite(), nullptr);
}

TEST_F(ScreenShotTest, ACaptureWhoseFileNeverAppearsFailsToItsCallbackAfterTheTimeOut) {
    Log::SetStderrEnabled(false);
    // A file where the folder must be: the capture cannot be written, not even by root.
    FileIO::WriteAllText(dir.string() + "/blocker", "a file");
    shots->shareImageFileName = "blocker/ScreenShot.png";
    shots->captureTimeout = 0.5f;
    test.FrameDelta(0.1f);
    std::vector<bool> results;
    shots->CaptureScreenShot(nullptr, nullptr, [&](bool written) { results.push_back(written); });
    // The limit is 0.5 seconds: 0.3 seconds in, the callback is still silent, and at 0.8 it has
    // heard false exactly once.
    test.RunSeconds(0.3f);
    EXPECT_TRUE(results.empty());
    test.RunSeconds(0.5f);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Warning, "no screenshot"));
    Log::SetStderrEnabled(true);
}

// Both a file that doesn't exist and one that exists but can't be decoded lead to the same
// fallback, so callers get a usable texture either way.
TEST_F(ScreenShotTest, AMissingOrBrokenFileGivesTheDefaultTexture) {
    EXPECT_EQ(shots->GetTexture().get(), fallback.get());
    FileIO::WriteAllText(shots->ImagePath(), "not a png");
    EXPECT_EQ(shots->GetTexture().get(), fallback.get());
}

TEST_F(ScreenShotTest, SharingHandsTheScreenshotPathToTheShareManager) {
    shots->ShareTwitter("look", nullptr);
    shots->ShareFacebook("look", nullptr);
    const std::vector<std::string> posts = Posts();
    ASSERT_EQ(posts.size(), 2u);
    // The pattern ends at the path without its closing quote. The Facebook post below carries an
    // empty message although "look" was passed.
    EXPECT_NE(posts[0].find("true, \"look\", \"\", \"" + shots->ImagePath()), std::string::npos);
    EXPECT_NE(posts[1].find("false, \"\", \"\", \"" + shots->ImagePath()), std::string::npos);
}

}  // namespace

/*
 * Runs the startup hooks against a content catalog written to a temporary folder and checks their
 * effect on the scene roots, the frame rate and multi-touch. SetUp writes the content files and
 * sets known starting values, then a test calls Mount to build the catalog before
 * StartupHooks::RunOnce. Leaving the root template out of the catalog gives the failure case.
 */
#include "framework/InitializeEngineSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/StartupHooks.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

class InitializeEngineSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("Persistent.json", R"({"objects": [{"name": "DontDestroyObject"}]})");
        Write("Scenes/Main.json", R"({"objects": [{"name": "Level"}]})");
        // Both values differ from what the hook sets, so a change and the lack of one can each be
        // seen.
        Application::TargetFrameRate(-1);
        Input::MultiTouchEnabled(true);
    }
    void Write(const std::string& name, const std::string& text) { dir_.Write(name, text); }
    void Mount(bool withRoot) {
        // The array is left open here so that the template entry can be appended; "]}" closes it
        // below.
        std::string catalog = R"({"assets": [{"address": "Main", "file": "Scenes/Main.json", "kind": "scene"})";
        if (withRoot) {
            catalog += R"(, {"address": "DontDestroyObject", "file": "Persistent.json", "kind": "template"})";
        }
        Write("catalog.json", catalog + "]}");
        auto errors = Content::Mount(dir_.Dir());
        // ASSERT_TRUE returns from Mount alone, so after a failed mount the calling test is marked
        // failed but still runs on.
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    static int Roots() {
        int count = 0;
        Engine::Current().Scenes().ForEachRoot([&](SceneObject& root) {
            // Matches the instantiated copy, whose name carries the " (Clone)" suffix, not the
            // template's own name.
            if (root.Name() == "DontDestroyObject (Clone)") ++count;
        });
        return count;
    }

    engine::testing::TestEngine test;
    engine::testing::TempDir dir_{"startup-hook"};
};

TEST_F(InitializeEngineSettingsTest, MakesOnePersistentRootThatSurvivesSceneLoads_AndSetsFrameRateAndSingleTouch) {
    Mount(true);
    StartupHooks::RunOnce();
    EXPECT_EQ(Roots(), 1);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_FALSE(Input::MultiTouchEnabled());

    // Loading twice catches both a root lost with the old scene (0) and one made again per load
    // (2).
    for (int i = 0; i < 2; ++i) {
        Content::LoadScene("Main");
        test.RunFrames(3);
        EXPECT_EQ(Roots(), 1);
    }
    StartupHooks::RunOnce();
    EXPECT_EQ(Roots(), 1) << "the hook runs once per engine";
}

TEST_F(InitializeEngineSettingsTest, WithoutTheRootTemplate_TheErrorIsLoggedAndNothingElseChanges) {
    Mount(false);
    StartupHooks::RunOnce();
    EXPECT_EQ(Roots(), 0);
    // The starting values remain, so a missing template also keeps the later settings from being
    // applied.
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_TRUE(Input::MultiTouchEnabled());
    EXPECT_GT(test.Logs().Count(LogLevel::Error), 0);
}

}  // namespace

/*
 * Checks the additive scene loader against a running test engine: a request returns at once,
 * frames are run until the scene arrives, and the callback then gets a handle that the loader also
 * stores. The stored handle decides what later calls do: a repeated request is answered from it,
 * and unloading drops it so that the next request loads afresh. Most checks compare the loader's
 * own bookkeeping with the engine's scene list, since the two must agree after loads, failures and
 * unloads.
 */
#include "framework/Utility/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/framework/Utility/LoaderTestSupport.h"

namespace loaders_test {
namespace {

using MyLib::Utility::SceneLoader;

class SceneLoaderTest : public LoaderTest {
protected:
    engine::Scene* Loaded(const std::string& name) { return test.Get().Scenes().FindByName(name); }

    /// Loads the scene and runs frames until it called back; the handle it called back with.
    engine::SceneHandle LoadAndWait(const std::string& name) {
        // The callback writes to these locals by reference, which holds because the frames that
        // trigger it run before this function returns. If nothing arrives within 10 frames, the
        // test is marked failed and a default handle comes back.
        engine::SceneHandle got;
        bool done = false;
        loader.LoadSceneAdditive(name, [&](const engine::SceneHandle& h) {
            got = h;
            done = true;
        });
        // EXPECT rather than ASSERT, because a fatal gtest assertion can't be used in a function
        // that returns a value.
        EXPECT_TRUE(test.RunUntil([&] { return done; }, 10));
        return got;
    }

    // New for each test, as gtest builds one fixture per test, so its scene count starts at 0.
    SceneLoader loader;
};

TEST_F(SceneLoaderTest, LoadSceneAdditive_AddsTheSceneBesideTheOthers) {
    int before = test.Get().Scenes().SceneCount();
    engine::SceneHandle handle = LoadAndWait("DialogA");
    ASSERT_NE(Loaded("DialogA"), nullptr);
    EXPECT_EQ(handle.GetScene(), Loaded("DialogA"));
    EXPECT_EQ(test.Get().Scenes().SceneCount(), before + 1);
    EXPECT_NE(test.Get().Scenes().ActiveScene(), Loaded("DialogA")) << "additive: the active scene stays";
    EXPECT_TRUE(loader.HasScene("DialogA"));
}

TEST_F(SceneLoaderTest, LoadSceneAdditive_Again_CallsBackAtOnceWithTheStoredHandle) {
    engine::SceneHandle first = LoadAndWait("DialogA");
    int scenes = test.Get().Scenes().SceneCount();
    engine::SceneHandle second;
    loader.LoadSceneAdditive("DialogA", [&](const engine::SceneHandle& h) { second = h; });
    // Compared before a frame has run, so the callback must have come from inside the call. The
    // two frames that follow give a second load, had one been queued, time to show in the scene
    // count.
    EXPECT_TRUE(second == first);
    test.RunFrames(2);
    EXPECT_EQ(test.Get().Scenes().SceneCount(), scenes);
}

TEST_F(SceneLoaderTest, LoadSceneAdditive_AskedTwiceBeforeArrival_LoadsOnceAndCallsBothBack) {
    std::vector<engine::SceneHandle> got;
    loader.LoadSceneAdditive("DialogB", [&](const engine::SceneHandle& h) { got.push_back(h); });
    loader.LoadSceneAdditive("DialogB", [&](const engine::SceneHandle& h) { got.push_back(h); });
    test.RunFrames(3);
    ASSERT_EQ(got.size(), 2u);
    // Both callbacks carry the same handle, and the loader counts one scene for the two requests.
    EXPECT_TRUE(got[0] == got[1]);
    EXPECT_EQ(loader.SceneCount(), 1);
    EXPECT_EQ(test.Get().Scenes().LoadedScenes().size(), 2u) << "the main scene and one dialog";
}

TEST_F(SceneLoaderTest, LoadSceneAdditive_Failure_LogsAndNeverCallsBack) {
    bool called = false;
    loader.LoadSceneAdditive("NoSuchDialog", [&](const engine::SceneHandle&) { called = true; });
    test.RunFrames(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(loader.SceneCount(), 0);
    EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Error, "シーンの読み込みに失敗しました : NoSuchDialog"));
}

TEST_F(SceneLoaderTest, LoadSceneAdditive_ByReference) {
    bool done = false;
    // The loader files the scene under the reference it was asked with. The engine knows the
    // loaded scene as DialogB, yet HasScene("DialogB") is false.
    loader.LoadSceneAdditive(engine::AssetReference("d1a10b00"), [&](const engine::SceneHandle&) { done = true; });
    ASSERT_TRUE(test.RunUntil([&] { return done; }, 10));
    EXPECT_NE(Loaded("DialogB"), nullptr);
    EXPECT_TRUE(loader.HasScene(engine::AssetReference("d1a10b00")));
    EXPECT_FALSE(loader.HasScene("DialogB")) << "names compare as given";
}

TEST_F(SceneLoaderTest, UnloadAll_UnloadsEveryScene_ThenTheSceneLoadsAnew) {
    engine::SceneHandle first = LoadAndWait("DialogA");
    LoadAndWait("DialogB");
    int calls = 0;
    loader.UnloadAll([&] { ++calls; });
    // With scenes stored, the callback waits for later frames; with nothing stored it comes within
    // the call.
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(test.RunUntil([&] { return calls > 0; }, 10));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Loaded("DialogA"), nullptr);
    EXPECT_EQ(Loaded("DialogB"), nullptr);
    EXPECT_EQ(loader.SceneCount(), 0);

    engine::SceneHandle again = LoadAndWait("DialogA");
    // The name is the same but the scene is a new one, so a handle kept from before the unload
    // doesn't match it.
    EXPECT_FALSE(again == first);
    EXPECT_NE(Loaded("DialogA"), nullptr);
}

TEST_F(SceneLoaderTest, UnloadAll_WithNothingStored_CallsBackAtOnce) {
    int calls = 0;
    loader.UnloadAll([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace loaders_test

#include "framework/Utilities/ResolutionAdjustment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SplashScreen.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"
#include "framework/Managers/LocalCacheManager.h"
#include "framework/Managers/NobriStorageFilename.h"
#include "framework/Managers/NobriStorageManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResolutionAdjustmentTest : public ::testing::Test {
protected:
    /// A fresh engine on the test's data folder, with the splash over.
    std::unique_ptr<engine::testing::TestEngine> Start(float delta = 1.0f / 60.0f) {
        auto test = std::make_unique<engine::testing::TestEngine>(delta);
        PersistentData::SetOverride(dir.Dir());
        SplashScreen::SetFinished(true);
        return test;
    }
    ResolutionAdjustment* Make(bool loadOnly = false, int frames = 5, float offset = 0.1f) {
        SceneObject* object = SceneObject::Create("Resolution");
        object->SetActive(false);
        auto* r = object->AddComponent<ResolutionAdjustment>();
        r->isLoadOnly = loadOnly;
        r->measurementFrameCount = frames;
        r->offsetTime = offset;
        object->SetActive(true);
        return r;
    }
    static float SavedRate() {
        return NobriStorageManager::LoadOrDefault<float>(NobriStorageFilename::Settings_Data, "SavedRate", -1.0f);
    }

    engine::testing::TempDir dir{"resolution"};
};

TEST_F(ResolutionAdjustmentTest, TheRememberedRateIsAppliedOnceAndNeverBelowHalf) {
    struct Case {
        float rate;
        int w, h;
    };
    const Case cases[] = {{0.8f, 864, 1872}, {0.4f, 540, 1170}};
    for (const auto& c : cases) {
        auto test = Start();
        Screen::SetSize(1080, 2340);
        NobriStorageManager::Save<float>(NobriStorageFilename::Settings_Data, "SavedRate", c.rate);
        Make(true);
        test->RunFrame();
        EXPECT_EQ(Screen::Width(), 1080) << "load-only applies the rate when it goes";
        SceneObject* second = SceneObject::Create("Again");
        second->AddComponent<ResolutionAdjustment>()->isLoadOnly = false;
        test->RunFrame();
        EXPECT_EQ(Screen::Width(), c.w) << c.rate;
        EXPECT_EQ(Screen::Height(), c.h) << c.rate;
        Destroy(second);
        test->RunFrame();
        Make(false);
        test->RunFrame();
        EXPECT_EQ(Screen::Width(), c.w) << "once per engine";
    }
}

TEST_F(ResolutionAdjustmentTest, ASlowMedianLowersTheResolutionWhenDestroyedAndRemembersIt) {
    struct Case {
        float delta;
        bool slow;
    };
    const Case cases[] = {{0.021f, true}, {0.019f, false}};
    for (const auto& c : cases) {
        auto test = Start(c.delta);
        NobriStorageManager::Remove(NobriStorageFilename::Settings_Data, "SavedRate");
        Screen::SetSize(1080, 2340);
        ResolutionAdjustment* r = Make(false, 7, 0.1f);
        test->RunFrames(30);
        EXPECT_EQ(r->DownResolution(), c.slow) << c.delta;
        Destroy(r->GetSceneObject());
        test->RunFrame();
        if (c.slow) {
            EXPECT_EQ(Screen::Width(), 864);
            EXPECT_EQ(Screen::Height(), 1872);
            EXPECT_FLOAT_EQ(SavedRate(), 0.8f);
        } else {
            EXPECT_EQ(Screen::Width(), 1080);
            EXPECT_FLOAT_EQ(SavedRate(), -1.0f);
        }
    }
}

TEST_F(ResolutionAdjustmentTest, MeasurementWaitsForTheSplashAndTakesTheMedian) {
    auto test = Start(0.01f);
    Screen::SetSize(1080, 2340);
    SplashScreen::SetFinished(false);
    ResolutionAdjustment* r = Make(false, 5, 0.0f);
    test->RunFrames(3, 0.05f);
    EXPECT_FALSE(r->DownResolution()) << "slow frames under the splash are not measured";
    SplashScreen::SetFinished(true);
    // Two slow frames of five leave the median fast.
    test->RunFrames(2, 0.05f);
    test->RunFrames(10, 0.01f);
    EXPECT_FALSE(r->DownResolution());
}

TEST_F(ResolutionAdjustmentTest, HalfSizesAreCachedFromTheFirstStart) {
    auto test = Start();
    Screen::SetSize(1081, 2341);
    Make(true);
    test->RunFrame();
    EXPECT_EQ(LocalCacheManager::Load<int>("DefaultScreenHalfWidth"), 540);
    EXPECT_EQ(LocalCacheManager::Load<int>("DefaultScreenHalfHeight"), 1170);
    Screen::SetSize(500, 500);
    Make(true);
    test->RunFrame();
    EXPECT_EQ(LocalCacheManager::Load<int>("DefaultScreenHalfWidth"), 540);
}

}  // namespace

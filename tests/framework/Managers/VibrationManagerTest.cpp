/*
 * Checks the vibration manager from both ends: how often the desktop host vibrates and what is
 * kept in the settings store. Each test starts with a fresh engine and manager on a temporary
 * folder. Calling Start again imitates a relaunch, so a choice that was only set in memory is lost
 * while a saved one is read back.
 */
#include "framework/Managers/VibrationManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"
#include "framework/Const.h"
#include "framework/Managers/NobriStorageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

namespace fs = std::filesystem;

class VibrationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Start();
    }
    void TearDown() override {
        test_.reset();
        Log::SetStderrEnabled(true);
    }

    /// A fresh process: a new engine, whose storage is read afresh, wakes a new manager.
    void Start() {
        // The old engine goes before the new one is built, so the two never coexist. The folder
        // outlives both, which carries saved settings across.
        test_.reset();
        test_ = std::make_unique<engine::testing::TestEngine>();
        // Set before the manager is added, because the manager reads its stored flag on waking.
        PersistentData::SetOverride(dir_.Dir());
        manager_ = SceneObject::Create("Managers")->AddComponent<VibrationManager>();
    }

    // Reads the host's record of vibrations rather than the manager's state, so it counts what
    // really got through.
    size_t Vibrations() { return DesktopHost::Current().Vibrations().size(); }

    engine::testing::TempDir dir_{"vibration"};
    std::unique_ptr<engine::testing::TestEngine> test_;
    VibrationManager* manager_ = nullptr;
};

TEST_F(VibrationManagerTest, EveryPlayVibratesWhileOnAndNothingReachesTheBridgeWhileOff) {
    // Each entry must add exactly one record, double and triple patterns included, so a pattern
    // reaches the host as one request and not as several.
    const std::vector<std::function<void(VibrationManager&)>> plays = {
        [](VibrationManager& m) { m.PlayVibrationOnce(); },
        [](VibrationManager& m) { m.PlayVibrationOnceStrong(); },
        [](VibrationManager& m) { m.PlayVibrationOnceWeak(); },
        [](VibrationManager& m) { m.PlayVibrationDoubleStrong(); },
        [](VibrationManager& m) { m.PlayVibrationDoubleWeak(); },
        [](VibrationManager& m) { m.PlayVibrationTriple(); },
        [](VibrationManager& m) { m.PlayVibration(VibrationType::Triple); },
    };
    EXPECT_TRUE(manager_->IsEnable());
    for (size_t i = 0; i < plays.size(); ++i) {
        plays[i](*manager_);
        EXPECT_EQ(Vibrations(), i + 1) << i;
    }
    manager_->PlayVibration(VibrationType::None);
    // A value outside the enum is ignored just like None, so the count stays at seven.
    manager_->PlayVibration(static_cast<VibrationType>(9));
    EXPECT_EQ(Vibrations(), plays.size());

    manager_->IsEnable(false);
    // Earlier plays have filled the call log. Emptying it shows that a disabled manager stops
    // before the bridge, not merely that the host stays still.
    JavaBridge::Current().ClearCalls();
    for (const auto& play : plays) play(*manager_);
    EXPECT_EQ(Vibrations(), plays.size());
    EXPECT_TRUE(JavaBridge::Current().Calls().empty());
}

TEST_F(VibrationManagerTest, SaveEnableSurvivesARestartWhileIsEnableDoesNot) {
    // This overload changes the flag in memory only, so the restart brings back the default of on.
    manager_->IsEnable(false);
    Start();
    EXPECT_TRUE(manager_->IsEnable());

    manager_->SaveEnable(false);
    EXPECT_FALSE(manager_->IsEnable());
    // Reading the store directly shows that the value was written, apart from what the running
    // manager remembers.
    EXPECT_FALSE(NobriStorageManager::Load<bool>(NobriStorageFilename::Settings_Data, Const::VibrationTag));
    Start();
    EXPECT_FALSE(manager_->IsEnable());
    manager_->PlayVibrationOnce();
    EXPECT_EQ(Vibrations(), 0u);

    manager_->SaveEnable(true);
    Start();
    EXPECT_TRUE(manager_->IsEnable());
}

TEST_F(VibrationManagerTest, ASecondManagerRemovesItselfAndReadsNothing) {
    // Reading this value would log a warning.
    NobriStorageManager::Save(NobriStorageFilename::Settings_Data, Const::VibrationTag, std::string("loud"));
    // Ptr tests false once its component is destroyed, whereas a raw pointer would dangle after
    // the frame that removes the second manager.
    Ptr<VibrationManager> second(SceneObject::Create("More")->AddComponent<VibrationManager>());
    test_->RunFrame();
    EXPECT_FALSE(second);
    EXPECT_EQ(VibrationManager::Instance(), manager_);
    EXPECT_EQ(test_->Logs().Count(LogLevel::Warning), 0);
}

TEST_F(VibrationManagerTest, AnUnreadableStoredFlagLeavesVibrationOnWithAWarning) {
    // Text stored under a flag's key can't be read as a bool, so the manager keeps its default of
    // on and logs a warning naming the setting.
    NobriStorageManager::Save(NobriStorageFilename::Settings_Data, Const::VibrationTag, std::string("loud"));
    Start();
    EXPECT_TRUE(manager_->IsEnable());
    EXPECT_TRUE(test_->Logs().Contains(LogLevel::Warning, "Vibration"));
}

TEST_F(VibrationManagerTest, AFailedSaveIsReportedAndTheChoiceStillHolds) {
    // A folder where the settings file should be makes every write fail.
    fs::create_directories(NobriStorageManager::ToPath(NobriStorageFilename::Settings_Data));
    // The write error is caught and logged once, not thrown to the caller. The flag in memory
    // still changes, so the choice holds for this run.
    EXPECT_NO_THROW(manager_->SaveEnable(false));
    EXPECT_FALSE(manager_->IsEnable());
    EXPECT_EQ(test_->Logs().Count(LogLevel::Error), 1);
}

}  // namespace

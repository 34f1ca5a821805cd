/*
 * Checks how a game sound event becomes a played clip and a vibration. The fixture sets up a test
 * engine with silent audio, adds the sound and vibration managers and then the GameSoundManager
 * under test. Tests assign clips to its fields, call GetSeData or PlaySe, and read the result from
 * the SoundManager's sources and the vibrations recorded by the desktop host.
 */
#include "game/Game/GameSoundManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"
#include "framework/Managers/SoundManager.h"
#include "framework/Managers/VibrationManager.h"

using namespace engine;
using Project::Game::GameSe;
using Project::Game::GameSoundManager;

namespace {

class GameSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test = std::make_unique<engine::testing::TestEngine>();
        // Silent output and the temporary data directory are set before the managers are added, so
        // both are in force when those start.
        AudioSystem::Configure(AudioOutput::Silent);
        PersistentData::SetOverride(dir_.Dir());
        SceneObject* managers = SceneObject::Create("Managers");
        sound = managers->AddComponent<SoundManager>();
        managers->AddComponent<VibrationManager>();
        front = SceneObject::Create("GameSound")->AddComponent<GameSoundManager>();
        success = AudioClip::Create("Success", 100, 1, 100);
        failure = AudioClip::Create("Failure", 100, 1, 100);
        // Clears what the host has recorded, so that each test counts its vibrations from zero.
        DesktopHost::Current().ClearVibrations();
    }
    // The clips are declared after the engine and would be destroyed before it. Resetting the
    // engine here ends it while the clips that its sources may refer to still exist.
    void TearDown() override { test.reset(); }

    size_t Vibrations() { return DesktopHost::Current().Vibrations().size(); }

    engine::testing::TempDir dir_{"game-sound"};
    std::unique_ptr<engine::testing::TestEngine> test;
    SoundManager* sound = nullptr;
    GameSoundManager* front = nullptr;
    std::unique_ptr<AudioClip> success;
    std::unique_ptr<AudioClip> failure;
};

TEST_F(GameSoundManagerTest, TableMapsEachEventToItsClipAndPattern) {
    using V = GameSoundManager::SeVibration;
    front->_seResultSuccess = success.get();
    front->_seResultFailure = failure.get();
    EXPECT_EQ(front->GetSeData(GameSe::ResultSuccess).clip.Get(), success.get());
    EXPECT_EQ(front->GetSeData(GameSe::ResultSuccess).vibration, V::Triple);
    EXPECT_EQ(front->GetSeData(GameSe::ResultFailure).clip.Get(), failure.get());
    EXPECT_EQ(front->GetSeData(GameSe::ResultFailure).vibration, V::Once);
    // None maps to an empty clip and no vibration, so callers get a usable entry for it too.
    EXPECT_FALSE(front->GetSeData(GameSe::None).clip);
    EXPECT_EQ(front->GetSeData(GameSe::None).vibration, V::None);
}

TEST_F(GameSoundManagerTest, PlaySe_PlaysTheClipAndVibratesOnlyWhenAsked) {
    front->_seResultSuccess = success.get();
    front->PlaySe(GameSe::ResultSuccess, false);
    ASSERT_EQ(sound->SeSources().size(), 1u);
    EXPECT_EQ(sound->SeSources().front().Name(), "Success");
    EXPECT_EQ(Vibrations(), 0u);
    // The same clip again, now with vibration: the source count stays at 1 while the vibration
    // count goes from 0 to 1.
    front->PlaySe(GameSe::ResultSuccess, true);
    EXPECT_EQ(sound->SeSources().size(), 1u) << "one play at a time: it restarts";
    EXPECT_EQ(Vibrations(), 1u);
    // Asking for vibration has no effect for None, because its table entry has no pattern.
    front->PlaySe(GameSe::None, true);
    EXPECT_EQ(Vibrations(), 1u);
    EXPECT_EQ(sound->SeSources().size(), 1u);
}

TEST_F(GameSoundManagerTest, AMissingClipStillVibrates) {
    // No clip is assigned in this test, so the vibration must not depend on a sound having been
    // played.
    front->PlaySe(GameSe::ResultFailure, true);
    EXPECT_TRUE(sound->SeSources().empty());
    EXPECT_EQ(Vibrations(), 1u);
}

}  // namespace

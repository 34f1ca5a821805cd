#include "framework/Utility/CommonSoundManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"
#include "framework/Managers/NobriStorageManager.h"
#include "framework/Managers/SoundManager.h"
#include "framework/Managers/VibrationManager.h"

using namespace engine;

namespace {

class OpenSoundFront : public MyLib::Utility::CommonSoundManager {
public:
    using CommonSoundManager::PlaySeAndVibration;
};

class CommonSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::Configure(AudioOutput::Silent);
        PersistentData::SetOverride(dir_.Dir());
        SceneObject* managers = SceneObject::Create("Managers");
        sound = managers->AddComponent<SoundManager>();
        vibration = managers->AddComponent<VibrationManager>();
        front = SceneObject::Create("Front")->AddComponent<OpenSoundFront>();
        click = AudioClip::Create("Click", 100, 1, 100);
        front->_buttonClickSe = click.get();
        DesktopHost::Current().ClearVibrations();
    }

    size_t Vibrations() { return DesktopHost::Current().Vibrations().size(); }

    engine::testing::TempDir dir_{"common-sound"};
    engine::testing::TestEngine test;
    SoundManager* sound = nullptr;
    VibrationManager* vibration = nullptr;
    OpenSoundFront* front = nullptr;
    std::unique_ptr<AudioClip> click;
};

TEST_F(CommonSoundManagerTest, ClickSound_RestartsInsteadOfStacking_AndVibratesOnlyWhenAsked) {
    front->PlayButtonClickSe(false);
    EXPECT_EQ(Vibrations(), 0u);
    test.RunFrames(10);
    front->PlayButtonClickSe();
    EXPECT_EQ(Vibrations(), 1u);
    ASSERT_EQ(sound->SeSources().size(), 1u);
    EXPECT_FLOAT_EQ(sound->SeSources().front().AudioSource()->Time(), 0.0f) << "restarted";
}

TEST_F(CommonSoundManagerTest, SoundAndVibration_VibratesEvenWithoutAClip) {
    struct Case {
        MyLib::Utility::CommonSoundManager::SeVibration pattern;
        size_t vibrations;
    };
    using V = MyLib::Utility::CommonSoundManager::SeVibration;
    for (const Case& c : {Case{V::None, 0}, Case{V::Once, 1}, Case{V::Triple, 1}, Case{V::DoubleStrong, 1},
                          Case{static_cast<V>(9), 0}}) {
        DesktopHost::Current().ClearVibrations();
        front->PlaySeAndVibration(nullptr, c.pattern);
        EXPECT_EQ(Vibrations(), c.vibrations) << static_cast<int>(c.pattern);
    }
    DesktopHost::Current().ClearVibrations();
    front->PlaySeAndVibration(nullptr, V::Triple);
    ASSERT_EQ(Vibrations(), 1u);
    EXPECT_EQ(DesktopHost::Current().Vibrations().front().milliseconds, 200);
    EXPECT_TRUE(sound->SeSources().empty());
    vibration->IsEnable(false);
    front->PlaySeAndVibration(click.get(), V::Triple);
    EXPECT_EQ(Vibrations(), 1u) << "vibration off";
    EXPECT_EQ(sound->SeSources().size(), 1u);
}

TEST_F(CommonSoundManagerTest, StopAll_StopsEverySound) {
    sound->PlayBGM(click.get());
    front->PlayButtonClickSe(false);
    front->StopAll();
    EXPECT_TRUE(sound->SeSources().empty());
    EXPECT_EQ(sound->BGMSource()->Clip(), nullptr);
}

}  // namespace

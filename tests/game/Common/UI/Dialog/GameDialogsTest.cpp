/*
 * Opens the real dialog scenes over a running test engine and follows each from request to unload.
 * Opening disables the event system until the dialog is ready, the pausing dialogs stop time while
 * they are open, and closing must hand back input, time scale, back-key action and scene. The
 * tests act through the dialogs' buttons, sliders and toggles or the Escape key, then read the
 * effects from the managers, the stored settings and the desktop host. Checks made before the next
 * frame tell immediate effects from those that wait for the scene to go.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/Const.h"
#include "framework/Managers/NobriStorageManager.h"
#include "framework/Managers/SoundManager.h"
#include "framework/Managers/VibrationManager.h"
#include "framework/UI/Button/AnimationButton.h"
#include "framework/UI/CommonSlider.h"
#include "framework/Utilities/BackButtonManager.h"
#include "framework/Utility/CommonSoundManager.h"
#include "game/Common/Director.h"
#include "game/Common/UI/Dialog/ApplicationExitConfirmDialog.h"
#include "game/Common/UI/Dialog/DialogTimePause.h"
#include "game/Common/UI/Dialog/GameDialogScene.h"
#include "game/Common/UI/Dialog/SetupDialog.h"
#include "game/Common/UI/Dialog/UnableWatchVideoDialog.h"

namespace {

using Project::Common::ApplicationExitConfirmDialog;
using Project::Common::DialogTimePause;
using Project::Common::Director;
using Project::Common::GameDialogScene;
using Project::Common::SetupDialog;
using Project::Common::UnableWatchVideoDialog;

// A game with the director, the sound and vibration managers, the click-sound front, a back-key manager and an
// event system, and the dialog scenes of tests/game/fixtures/Dialogs mounted.
class GameDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test = std::make_unique<engine::testing::TestEngine>();
        engine::AudioSystem::Configure(engine::AudioOutput::Silent);
        // Settings are written to a folder belonging to this fixture, so a volume stored by one
        // test can't show up in another.
        engine::PersistentData::SetOverride(dir_.Dir());
        auto errors = engine::Content::Mount("tests/game/fixtures/Dialogs");
        ASSERT_TRUE(errors.empty()) << errors.front();

        engine::SceneObject* root = engine::SceneObject::Create("DontDestroyObject");
        director = root->AddComponent<Director>();
        sound = root->AddComponent<SoundManager>();
        vibration = root->AddComponent<VibrationManager>();
        back = root->AddComponent<BackButtonManager>();
        click = engine::AudioClip::Create("Click", 100, 1, 100);
        front = root->AddComponent<MyLib::Utility::CommonSoundManager>();
        // The front gets a plain pointer; the clip stays owned by the fixture's click member and
        // has to outlive the engine's use of it.
        front->_buttonClickSe = click.get();
        director->Sound(engine::Ptr<MyLib::Utility::CommonSoundManager>(front));
        events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        test->RunFrame();
        // Counted after the first frame and before a dialog is opened; tests compare against it to
        // show that the dialog scenes were unloaded.
        baseScenes = test->Get().Scenes().LoadedScenes().size();
        // Vibrations are recorded in the current desktop host, so the tests start counting from 0.
        engine::DesktopHost::Current().ClearVibrations();
    }
    // The engine goes first, while the click clip and the temporary folder still exist. The raw
    // component pointers below dangle from here on.
    void TearDown() override { test.reset(); }

    /// Runs frames until the dialog of type T has finished opening and given the input back. Time is stopped
    /// by then, so this also shows that the dialog's animator runs on unscaled time.
    template <class T>
    T* RunUntilOpen() {
        // The dialog is looked up again on each check, since its scene arrives some frames after
        // the request. On a timeout the last lookup's result is returned, possibly null, so
        // callers assert on it before use.
        T* dialog = nullptr;
        const bool ok = test->RunUntil(
            [&] {
                dialog = FindDialog<T>();
                return dialog && dialog->GetSceneObject()->ActiveSelf() && events->Enabled();
            },
            60);
        EXPECT_TRUE(ok) << T::kTypeName << " did not open within a second";
        return dialog;
    }
    // Looks at root objects of the scenes, so a dialog component has to sit on its scene's root.
    // The guard keeps the first match, because the visit goes on through the remaining roots; with
    // two dialogs open, just one is seen.
    template <class T>
    T* FindDialog() {
        T* found = nullptr;
        test->Get().Scenes().ForEachRoot([&](engine::SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
        });
        return found;
    }
    // Waits until no root carries a T, which makes earlier pointers to the dialog invalid. The
    // additional frame gives work that follows the removal time to finish before the caller checks
    // the results.
    template <class T>
    void RunUntilGone() {
        EXPECT_TRUE(test->RunUntil([&] { return FindDialog<T>() == nullptr; }, 120)) << T::kTypeName << " stayed";
        test->RunFrame();
    }

    static bool Stored(const std::string& tag) {
        return NobriStorageManager::Exists(NobriStorageFilename::Settings_Data, tag);
    }
    static float StoredFloat(const std::string& tag) {
        return NobriStorageManager::Load<float>(NobriStorageFilename::Settings_Data, tag);
    }
    size_t Vibrations() { return engine::DesktopHost::Current().Vibrations().size(); }
    // Measures clicks by the number of effect sources the sound manager holds.
    size_t Clicks() { return sound->SeSources().size(); }
    // The key press is queued as input and takes effect in the frame that follows, so callers can
    // check the result on return.
    void PressBackKey() {
        engine::InputSystem::Current().PressKey(engine::KeyCode::Escape);
        test->RunFrame();
    }

    engine::testing::TempDir dir_{"game-dialogs"};
    std::unique_ptr<engine::testing::TestEngine> test;
    Director* director = nullptr;
    SoundManager* sound = nullptr;
    VibrationManager* vibration = nullptr;
    BackButtonManager* back = nullptr;
    MyLib::Utility::CommonSoundManager* front = nullptr;
    std::unique_ptr<engine::AudioClip> click;
    engine::EventSystem* events = nullptr;
    size_t baseScenes = 0;
};

TEST_F(GameDialogsTest, Settings_VolumeAppliesAtOnceIsStoredOnCloseAndShowsOnReopen) {
    // A scale other than the default 1 shows whether closing restores the earlier value or merely
    // resets it.
    engine::Time::TimeScale(0.5f);
    SetupDialog::OpenDialog(events, [] {});
    EXPECT_FALSE(events->Enabled()) << "nothing else reacts while the dialog loads";
    SetupDialog* dialog = RunUntilOpen<SetupDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    // The engine stands at 0 while the director's manager keeps 0.5 for the way back.
    EXPECT_EQ(director->TimeScale()._time, 0.5f);

    engine::PointerEventData up;
    // Setting the value and then releasing the pointer imitates a drag. The one slider sets both
    // music and effects volume, and the pair of calls gives a single click.
    dialog->_bgmVolumeSlider->UiSlider()->Value(0.3f);
    dialog->_bgmVolumeSlider->OnPointerUp(up);
    EXPECT_FLOAT_EQ(sound->GetVolume(SoundType::BGM), 0.3f);
    EXPECT_FLOAT_EQ(sound->GetVolume(SoundType::SE), 0.3f);
    EXPECT_FALSE(Stored("VolumeBGM")) << "stored only on closing";
    EXPECT_EQ(Clicks(), 1u);

    // Storing happens inside the close call itself, as no frame runs before the checks. Time and
    // input return later, when the dialog has gone.
    dialog->_closeButton->OnClick().Invoke();
    EXPECT_TRUE(Stored("VolumeBGM"));
    EXPECT_FLOAT_EQ(StoredFloat("VolumeBGM"), 0.3f);
    EXPECT_FLOAT_EQ(StoredFloat("VolumeSE"), 0.3f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "time stays stopped until the scene is gone";
    RunUntilGone<SetupDialog>();
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_TRUE(events->Enabled());
    // The dialog's back-key action must be gone as well, or a later Escape would reach a closed
    // dialog.
    EXPECT_EQ(back->ActionCount(), 0u);

    SetupDialog::OpenDialog(events);
    SetupDialog* again = RunUntilOpen<SetupDialog>();
    ASSERT_TRUE(again);
    // The new dialog is a fresh instance, so the 0.3 has to come from the applied setting and not
    // from the old slider.
    EXPECT_FLOAT_EQ(again->_bgmVolumeSlider->UiSlider()->Value(), 0.3f);
}

TEST_F(GameDialogsTest, Settings_ClosedWithoutChanges_StoresNothing) {
    SetupDialog::OpenDialog(events);
    SetupDialog* dialog = RunUntilOpen<SetupDialog>();
    ASSERT_TRUE(dialog);
    // Closes through the area outside the dialog, a second way out beside the close button. Absent
    // tags show that untouched settings aren't written with their defaults.
    dialog->_outsideCloseButton->OnClick().Invoke();
    RunUntilGone<SetupDialog>();
    EXPECT_FALSE(Stored("VolumeBGM"));
    EXPECT_FALSE(Stored("VolumeSE"));
    EXPECT_FALSE(Stored(Const::VibrationTag));
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(GameDialogsTest, Settings_VibrationOffClosedByBackKey_StoresOffAndTheClosingClickDoesNotVibrate) {
    SetupDialog::OpenDialog(events);
    SetupDialog* dialog = RunUntilOpen<SetupDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->_vibrationToggle->IsOn()) << "shows the manager's flag";
    // Changes the dialog's own switch; the manager's flag stays on until the dialog closes.
    dialog->_vibrationToggle->IsOn(false);
    EXPECT_FALSE(dialog->IsVibration());
    EXPECT_TRUE(vibration->IsEnable()) << "applied only on closing";

    PressBackKey();
    EXPECT_FALSE(vibration->IsEnable());
    ASSERT_TRUE(Stored(Const::VibrationTag));
    EXPECT_FALSE(NobriStorageManager::Load<bool>(NobriStorageFilename::Settings_Data, Const::VibrationTag));
    EXPECT_GE(Clicks(), 1u) << "the closing click";
    // The close click sounds but must follow the switch just turned off, although the manager's
    // flag was still on when the key was pressed.
    EXPECT_EQ(Vibrations(), 0u);
    RunUntilGone<SetupDialog>();
}

TEST_F(GameDialogsTest, Settings_SwitchOnOrSliderMoved_VibratesByTheDialogsSwitch) {
    // Set before opening, because the dialog's toggle takes its first state from the manager's
    // flag.
    vibration->IsEnable(false);
    SetupDialog::OpenDialog(events);
    SetupDialog* dialog = RunUntilOpen<SetupDialog>();
    ASSERT_TRUE(dialog);
    dialog->OnValueChangedBgmVolume(0.6f);
    EXPECT_EQ(Vibrations(), 0u) << "the switch is off";
    dialog->_vibrationToggle->IsOn(true);
    // Turning the switch on gives one vibration by itself, and the slider change after it makes
    // two. The earlier change, with the switch off, added none.
    EXPECT_EQ(Vibrations(), 1u);
    dialog->OnValueChangedBgmVolume(0.7f);
    EXPECT_EQ(Vibrations(), 2u) << "the dialog's switch decides, not the stored flag";
}

TEST_F(GameDialogsTest, Exit_PausesTimeAndTheBackKeyClosesItAndRestoresTheScale) {
    engine::Time::TimeScale(0.75f);
    ApplicationExitConfirmDialog::OpenDialog(events);
    ApplicationExitConfirmDialog* dialog = RunUntilOpen<ApplicationExitConfirmDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    // An open dialog holds one back-key action, which is what the Escape press below runs.
    EXPECT_EQ(back->ActionCount(), 1u);

    PressBackKey();
    EXPECT_EQ(Vibrations(), 1u) << "the back key's close clicks with one vibration";
    RunUntilGone<ApplicationExitConfirmDialog>();
    EXPECT_EQ(engine::Time::TimeScale(), 0.75f);
    EXPECT_TRUE(events->Enabled());
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(GameDialogsTest, Exit_ExitButtonQuitsTheApplication_StayButtonOnlyCloses) {
    ApplicationExitConfirmDialog::OpenDialog(events);
    ApplicationExitConfirmDialog* dialog = RunUntilOpen<ApplicationExitConfirmDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->_buttons.size(), 2u);
    // Index 0 is the button that stays in the game and index 1 the one that quits; the order comes
    // from the dialog scene's button list. OnClick() on these buttons is the press itself, while
    // on the settings dialog's close button it returns an event to invoke.
    dialog->_buttons[0]->OnClick();
    EXPECT_FALSE(engine::Application::QuitRequested());
    RunUntilGone<ApplicationExitConfirmDialog>();

    ApplicationExitConfirmDialog::OpenDialog(events);
    dialog = RunUntilOpen<ApplicationExitConfirmDialog>();
    ASSERT_TRUE(dialog);
    dialog->_buttons[1]->OnClick();
    // The request is visible right after the press, without another frame.
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(GameDialogsTest, Exit_TwoOpenedInOneFrame_EachUnloadsItsOwnSceneAndTheFirstScaleComesBack) {
    engine::Time::TimeScale(0.5f);
    ApplicationExitConfirmDialog::OpenDialog(events);
    ApplicationExitConfirmDialog::OpenDialog(events);
    // RunUntilOpen would be satisfied by the first dialog, so this waits for both pauses and for
    // the input. Its result isn't needed, as the next line asserts the count.
    test->RunUntil([&] { return DialogTimePause::PausedDialogs() == 2 && events->Enabled(); }, 60);
    ASSERT_EQ(DialogTimePause::PausedDialogs(), 2);
    // The first pause keeps 0.5 and sets the engine to 0. Were the second to keep the current
    // scale too, _time would become 0 and closing both would leave the game stopped.
    EXPECT_EQ(director->TimeScale()._time, 0.5f) << "the second pause must not keep the stopped scale";

    // One press closes one dialog. After 30 frames the other still holds its pause, so the scale
    // remains 0 until the second press.
    PressBackKey();
    test->RunFrames(30);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "one dialog is still open";
    PressBackKey();
    RunUntilGone<ApplicationExitConfirmDialog>();
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    // Both scenes come from the same dialog, so a close that picked its scene by name could unload
    // the wrong one; the count shows that neither stays.
    EXPECT_EQ(test->Get().Scenes().LoadedScenes().size(), baseScenes) << "both dialog scenes unloaded";
}

TEST_F(GameDialogsTest, VideoNotice_DoesNotPauseAndItsButtonClosesAndUnloadsIt) {
    UnableWatchVideoDialog::OpenDialog(events);
    UnableWatchVideoDialog* dialog = RunUntilOpen<UnableWatchVideoDialog>();
    ASSERT_TRUE(dialog);
    // Read while the notice is open: this dialog leaves the scale at 1.
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    dialog->_buttons[0]->OnClick();
    RunUntilGone<UnableWatchVideoDialog>();
    EXPECT_TRUE(events->Enabled());
    EXPECT_EQ(back->ActionCount(), 0u);
    EXPECT_EQ(test->Get().Scenes().LoadedScenes().size(), baseScenes);
}

TEST_F(GameDialogsTest, DialogDestroyedWithoutClosing_GivesTimeBack) {
    engine::Time::TimeScale(0.5f);
    ApplicationExitConfirmDialog::OpenDialog(events);
    ApplicationExitConfirmDialog* dialog = RunUntilOpen<ApplicationExitConfirmDialog>();
    ASSERT_TRUE(dialog);
    // Skips the dialog's own closing, so the pause has to be released by the destruction, which
    // the next frame carries out.
    engine::Destroy(dialog->GetSceneObject());
    test->RunFrame();
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    // The count is reached through a static call, not through a dialog, so a pause left behind
    // would outlive the dialog that made it.
    EXPECT_EQ(DialogTimePause::PausedDialogs(), 0);
}

TEST_F(GameDialogsTest, FailedSceneLoad_GivesTheEventSystemBack) {
    engine::Log::SetStderrEnabled(false);
    GameDialogScene::Load("NoSuchDialog", events);
    // Input is disabled as soon as the load is requested, before it is known whether the scene
    // exists. The failure has to enable it again, or the game would stay deaf to the player.
    EXPECT_FALSE(events->Enabled());
    test->RunFrames(3);
    // Turned on again here because TearDown doesn't do it and the switch isn't tied to this
    // fixture.
    engine::Log::SetStderrEnabled(true);
    EXPECT_TRUE(events->Enabled());
}

}  // namespace

/*
 * Opens the game's settings, quit and no-video dialogs and checks how they open, look, store
 * changes and close. Most tests run the engine inside the test process: the fixture brings the
 * game to stage 1, then each test steps frames by hand and taps points computed from the UI's own
 * rectangles. The last one runs the program as a separate process with an input script and counts
 * colours in its screenshot. The clock, input and storage are global state that dialogs and tests
 * share, and the content is loaded by a relative path, so the working directory must hold the
 * content folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/platform/StartupHooks.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/Const.h"
#include "framework/Managers/NobriStorageManager.h"
#include "framework/Managers/SoundManager.h"
#include "framework/Managers/VibrationManager.h"
#include "framework/UI/CommonSlider.h"
#include "game/Common/UI/Dialog/ApplicationExitConfirmDialog.h"
#include "game/Common/UI/Dialog/SetupDialog.h"
#include "game/Common/UI/Dialog/UnableWatchVideoDialog.h"
#include "game/Game/GameManager.h"

namespace {

namespace fs = std::filesystem;

using Project::Common::ApplicationExitConfirmDialog;
using Project::Common::SetupDialog;
using Project::Common::UnableWatchVideoDialog;
using Project::Game::GameManager;
using Project::Game::GameState;

// Frames per second of the stepped clock, so frame counts read as time: 5 * kSecond is 300 frames.
constexpr int kSecond = 60;

/// A headless engine stepped by hand at 60 frames a second, its log captured.
class Frames {
public:
    // The log capture is a member declared before the engine, so it already exists when the engine
    // is built here and can record its first messages.
    Frames() {
        engine::Log::SetStderrEnabled(false);
        engine_ = std::make_unique<engine::Engine>();
        engine_->Scenes().CreateScene("Boot");
    }
    ~Frames() {
        // The engine goes first, while stderr output is still off, so messages from its shutdown
        // stay out of the test's output.
        engine_.reset();
        engine::Log::SetStderrEnabled(true);
    }
    engine::Engine& Get() { return *engine_; }
    engine::LogCapture& Logs() { return log_; }
    // The step is a fixed 1/60 s whatever the real time taken, so waits counted in frames do not
    // depend on the speed of the machine.
    void RunFrame() { engine_->Frame(1.f / kSecond); }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) RunFrame();
    }
    // Tests the condition before each frame and once more after the last. A condition that already
    // holds costs no frame, and one that the final frame brings about still counts.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            RunFrame();
        }
        return condition();
    }

private:
    engine::LogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
};

// The shipped game started the way the app starts it (settings, catalog, startup hooks, first scene), on a
// 540 x 960 screen, and run until stage 1 is being played.
class ShippedDialogsTest : public ::testing::Test {
protected:
    // The order matters: the engine must exist before the settings are applied to it, and the data
    // folder is redirected before the game starts, so its saves land in this test's temporary
    // folder. Content is mounted before the first scene is loaded from it. A failed ASSERT here
    // makes the test framework skip the test body.
    void SetUp() override {
        test = std::make_unique<Frames>();
        engine::AudioSystem::Configure(engine::AudioOutput::Silent);
        engine::PersistentData::SetOverride(dir_.string());
        ASSERT_TRUE(engine::Settings::Instance().Load("content/settings.json").empty());
        engine::Settings::Instance().Apply(&test->Get());
        engine::Screen::SetSize(540, 960);
        engine::Camera::SetDefaultTargetSize(540, 960);
        auto errors = engine::Content::Mount("content");
        ASSERT_TRUE(errors.empty()) << errors.front();
        engine::StartupHooks::RunOnce();
        engine::Content::LoadScene(engine::Settings::Instance().FirstScene());
        // ExistsInstance comes first because Game() dereferences the instance, which is not there
        // until the scene has brought it up.
        ASSERT_TRUE(test->RunUntil([] { return GameManager::ExistsInstance() && Game().State() == GameState::Play; },
                                   5 * kSecond))
            << "the game never reached play";
        // The scene count with no dialog open. RunUntilGone compares against it to tell that a
        // dialog's own scene has been unloaded.
        baseScenes = test->Get().Scenes().LoadedScenes().size();
    }
    // Ends the engine while the temporary folder still exists, since the folder is a member that
    // is destroyed later with the fixture.
    void TearDown() override { test.reset(); }

    static GameManager& Game() { return *GameManager::Instance(); }
    static engine::EventSystem* Events() { return Game().EventSystem(); }

    /// The first root object of any loaded scene carrying T.
    template <class T>
    T* FindRoot() {
        T* found = nullptr;
        test->Get().Scenes().ForEachRoot([&](engine::SceneObject& o) {
            // The check on found keeps a later root from replacing the first match.
            if (!found) found = o.GetComponent<T>();
        });
        return found;
    }
    // Accepts a null root and gives null for a missing path, so lookups can be chained and the
    // caller checks the result once.
    static engine::SceneObject* Child(engine::SceneObject* root, std::string_view path) {
        engine::Transform* t = root ? root->GetTransform().Find(path) : nullptr;
        return t ? t->GetSceneObject() : nullptr;
    }
    /// A point inside an object's on-screen rectangle, by fractions of its width and height.
    static engine::Vector2 PointIn(engine::SceneObject* object, float fx = 0.5f, float fy = 0.5f) {
        auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        // A function that returns a value cannot use ASSERT, so a missing rectangle is recorded as
        // a failure and the point falls back to (0, 0).
        EXPECT_NE(rect, nullptr) << "not a UI object";
        if (!rect) return {};
        auto corners = rect->WorldCorners();
        // Corner 0 is the bottom left and corner 2 the top right, so fy counts upwards: 0.9 is
        // near the top edge. A rectangle from x 440 to 520 gives 480 at fx 0.5.
        return {corners[0].x + (corners[2].x - corners[0].x) * fx, corners[0].y + (corners[2].y - corners[0].y) * fy};
    }
    // Press and release fall in separate frames so that the UI sees both; a tap therefore moves
    // the game on by two frames.
    void Tap(engine::Vector2 point) {
        engine::InputSystem::Current().PointerDown(point);
        test->RunFrame();
        engine::InputSystem::Current().PointerUp(point);
        test->RunFrame();
    }
    void PressBackKey() {
        engine::InputSystem::Current().PressKey(engine::KeyCode::Escape);
        test->RunFrame();
    }

    /// Runs until the dialog's animator rests in its open state and the input is back.
    template <class T>
    T* RunUntilOpen() {
        T* dialog = nullptr;
        const bool open = test->RunUntil(
            [&] {
                // Looked up anew each frame, because the dialog appears some time after the open
                // call and the pointer must not be kept from an earlier frame.
                dialog = FindRoot<T>();
                return dialog && dialog->_dialogAnimator &&
                       dialog->_dialogAnimator->GetCurrentStateInfo(0).IsName("Wait") && Events()->Enabled();
            },
            2 * kSecond);
        EXPECT_TRUE(open) << T::kTypeName << " did not finish opening";
        // A dialog that was found but did not finish opening is returned as null too, so no test
        // goes on with a half-open one.
        return open ? dialog : nullptr;
    }
    template <class T>
    engine::SceneObject* OpenRoot() {
        // Drops the dialog's type, so that the three kinds fit the same function type in
        // DialogKind.
        T* dialog = RunUntilOpen<T>();
        return dialog ? dialog->GetSceneObject() : nullptr;
    }
    template <class T>
    bool RunUntilGone() {
        // Both the root object and its extra scene must be gone. The scene count works just for
        // one dialog at a time, so close one before opening the next.
        const bool gone = test->RunUntil(
            [&] { return !FindRoot<T>() && test->Get().Scenes().LoadedScenes().size() == baseScenes; }, 2 * kSecond);
        test->RunFrame();
        return gone;
    }

    /// Each shipped dialog: how it opens, and the waits for it to finish opening and to be gone again.
    struct DialogKind {
        const char* name;
        std::function<void()> open;
        std::function<engine::SceneObject*()> runUntilOpen;
        std::function<bool()> runUntilGone;
    };
    // The waits capture this, so the table must not outlive the fixture. Events() is evaluated
    // when open is called, not when the table is built.
    std::vector<DialogKind> Dialogs() {
        return {
            {"SetupDialog", [] { SetupDialog::OpenDialog(Events()); }, [this] { return OpenRoot<SetupDialog>(); },
             [this] { return RunUntilGone<SetupDialog>(); }},
            {"ApplicationExitConfirmDialog", [] { ApplicationExitConfirmDialog::OpenDialog(Events()); },
             [this] { return OpenRoot<ApplicationExitConfirmDialog>(); },
             [this] { return RunUntilGone<ApplicationExitConfirmDialog>(); }},
            {"UnableWatchVideoDialog", [] { UnableWatchVideoDialog::OpenDialog(Events()); },
             [this] { return OpenRoot<UnableWatchVideoDialog>(); },
             [this] { return RunUntilGone<UnableWatchVideoDialog>(); }},
        };
    }

    static bool Stored(const std::string& tag) {
        return NobriStorageManager::Exists(NobriStorageFilename::Settings_Data, tag);
    }

    // Declared before dir_, which is initialised from it.
    engine::testing::TempDir temp_{"shipped-dialogs"};
    const fs::path dir_{temp_.Dir()};
    std::unique_ptr<Frames> test;
    size_t baseScenes = 0;
};

// Each dialog scene, opened with the game's clock already stopped: its animator must run on unscaled time to
// get through the opening, the clips must bring the panel fully in, and the dimmed outside closes it again.
TEST_F(ShippedDialogsTest, OpensOnUnscaledTimeShowsItsPanelAndClosesFromOutside) {
    // Keyed by the names in Dialogs(). The lookup uses at(), which throws for a missing key, so a
    // dialog added there needs an entry here.
    const std::map<std::string, std::vector<std::string>> labels = {
        {"SetupDialog", {"Panel/Title", "Panel/SoundLabel", "Panel/VibrationLabel", "Panel/Close/Label"}},
        {"ApplicationExitConfirmDialog", {"Panel/Title", "Panel/Message", "Panel/Stay/Label", "Panel/Exit/Label"}},
        {"UnableWatchVideoDialog", {"Panel/Title", "Panel/Message", "Panel/Close/Label"}},
    };
    for (const DialogKind& c : Dialogs()) {
        SCOPED_TRACE(c.name);
        engine::Time::TimeScale(0.f);
        c.open();
        engine::SceneObject* root = c.runUntilOpen();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetScene()->Name(), c.name) << "the dialog lives in its own scene";

        auto* group = root->GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_FLOAT_EQ(group->Alpha(), 1.f) << "the opening clip leaves the dialog fully shown";
        engine::SceneObject* panel = Child(root, "Panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 1.f);
        EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().y, 1.f);
        for (const std::string& path : labels.at(c.name)) {
            auto* text = Child(root, path) ? Child(root, path)->GetComponent<engine::Text>() : nullptr;
            ASSERT_NE(text, nullptr) << path;
            EXPECT_FALSE(text->GetText().empty()) << path;
        }

        // A tap on the panel itself is not a tap outside.
        Tap(PointIn(panel, 0.5f, 0.9f));
        // Half a second gives a wrongly started closing time to show before the check.
        test->RunFrames(kSecond / 2);
        EXPECT_TRUE(root->ActiveSelf()) << "a tap on the panel closed the dialog";

        // A point close to the bottom left corner of the 540 x 960 screen, outside the panel.
        Tap({10, 10});
        EXPECT_TRUE(c.runUntilGone()) << "the outside did not close the dialog";
        EXPECT_TRUE(Events()->Enabled());
        // Closing restores the scale found at opening, not a fixed 1: it was 0 here, while the
        // settings test opens at 1 and expects 1 back.
        EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "the clock comes back as it was";
    }
    // Checked once, after all the dialogs have run. Entries that do not mention "Dialog" are left
    // out, whatever their level.
    for (const engine::LogEntry& e : test->Logs().Entries()) {
        const bool aboutDialogs = e.message.find("Dialog") != std::string::npos;
        EXPECT_FALSE(aboutDialogs && e.level >= engine::LogLevel::Warning) << e.message;
    }
}

// The settings button of the game screen opens the settings; the volume and vibration the player changes apply
// at once and reach storage only when the dialog closes, and the next opening shows them.
TEST_F(ShippedDialogsTest, SettingsButtonOpensSettingsAndChangesAreStoredOnlyOnClosing) {
    engine::SceneObject* setupButton = nullptr;
    test->Get().Scenes().ForEachRoot([&](engine::SceneObject& o) {
        // A root named Canvas without the button yields null, so the search goes on to the next
        // one.
        if (!setupButton && o.Name() == "Canvas") setupButton = Child(&o, "SetupButton");
    });
    ASSERT_NE(setupButton, nullptr);
    Tap(PointIn(setupButton));
    SetupDialog* dialog = RunUntilOpen<SetupDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "the game stands still behind the settings";
    engine::SceneObject* root = dialog->GetSceneObject();

    SoundManager* sound = SoundManager::Instance();
    VibrationManager* vibration = VibrationManager::Instance();
    ASSERT_TRUE(sound && vibration);
    ASSERT_TRUE(vibration->IsEnable());
    const float before = sound->GetVolume(SoundType::BGM);

    // A tap at 30% along the volume bar moves it there and reports on release.
    Tap(PointIn(Child(root, "Panel/Volume/HandleArea"), 0.3f));
    EXPECT_NEAR(dialog->_bgmVolumeSlider->UiSlider()->Value(), 0.3f, 0.02f);
    EXPECT_NEAR(sound->GetVolume(SoundType::BGM), 0.3f, 0.02f);
    EXPECT_NEAR(sound->GetVolume(SoundType::SE), 0.3f, 0.02f);
    // Shows that the tap moved the volume; the checks on 0.3 alone would also pass if it had
    // started there.
    EXPECT_NE(sound->GetVolume(SoundType::BGM), before);

    Tap(PointIn(Child(root, "Panel/Vibration")));
    EXPECT_FALSE(dialog->_vibrationToggle->IsOn());
    EXPECT_FALSE(dialog->IsVibration());
    EXPECT_TRUE(vibration->IsEnable()) << "the switch applies on closing";

    // The volume has already changed in the sound manager, yet no tag may exist: a tag found here
    // would mean something was saved before closing.
    EXPECT_FALSE(Stored("VolumeBGM"));
    EXPECT_FALSE(Stored("VolumeSE"));
    EXPECT_FALSE(Stored(Const::VibrationTag));

    Tap(PointIn(Child(root, "Panel/Close")));
    // Looked at right after the tap's two frames, before waiting for the dialog to go, so saving
    // must not depend on the closing having finished. The ASSERT keeps Load from being asked for a
    // missing tag.
    ASSERT_TRUE(Stored("VolumeBGM"));
    EXPECT_NEAR(NobriStorageManager::Load<float>(NobriStorageFilename::Settings_Data, "VolumeBGM"), 0.3f, 0.02f);
    EXPECT_NEAR(NobriStorageManager::Load<float>(NobriStorageFilename::Settings_Data, "VolumeSE"), 0.3f, 0.02f);
    ASSERT_TRUE(Stored(Const::VibrationTag));
    EXPECT_FALSE(NobriStorageManager::Load<bool>(NobriStorageFilename::Settings_Data, Const::VibrationTag));
    EXPECT_FALSE(vibration->IsEnable());
    ASSERT_TRUE(RunUntilGone<SetupDialog>());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);

    // The button belongs to the game's scene, which stays loaded while the dialog's scene goes, so
    // the earlier pointer is used again.
    Tap(PointIn(setupButton));
    SetupDialog* again = RunUntilOpen<SetupDialog>();
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->_bgmVolumeSlider->UiSlider()->Value(), 0.3f, 0.02f);
    EXPECT_FALSE(again->_vibrationToggle->IsOn());
}

// Escape while playing asks before quitting, with the game paused; "no" goes back to the running game, "yes"
// ends the program.
TEST_F(ShippedDialogsTest, BackKeyAsksBeforeQuittingWithTheGamePaused) {
    struct Case {
        const char* button;
        bool quits;
    };
    // "Stay" has to come first: the second round needs a game that is still being played, and
    // "Exit" requests the end.
    for (const Case& c : {Case{"Panel/Stay", false}, Case{"Panel/Exit", true}}) {
        SCOPED_TRACE(c.button);
        ASSERT_EQ(Game().State(), GameState::Play);
        PressBackKey();
        ApplicationExitConfirmDialog* dialog = RunUntilOpen<ApplicationExitConfirmDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(engine::Time::TimeScale(), 0.f);
        const float gameTime = engine::Time::TimeSinceStart();
        test->RunFrames(kSecond / 2);
        // Compared exactly, because a stopped clock adds nothing over the 30 frames.
        EXPECT_EQ(engine::Time::TimeSinceStart(), gameTime) << "the game went on behind the question";

        Tap(PointIn(Child(dialog->GetSceneObject(), c.button)));
        // Quitting is just a request on the engine here; the test steps the frames itself, so the
        // process goes on and the flag can be read.
        EXPECT_EQ(test->Get().QuitRequested(), c.quits);
        if (c.quits) continue;
        ASSERT_TRUE(RunUntilGone<ApplicationExitConfirmDialog>());
        EXPECT_EQ(engine::Time::TimeScale(), 1.f);
        EXPECT_TRUE(Events()->Enabled());
        EXPECT_EQ(Game().State(), GameState::Play);
    }
}

// Each dialog's panel fits the screen whole, in a landscape window as on a tall phone or a tablet, so its title
// and its buttons can be read and reached.
TEST_F(ShippedDialogsTest, EachDialogFitsTheScreenWhateverItsShape) {
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{1280, 720}, Shape{432, 960}, Shape{1080, 2520}, Shape{1536, 2048}}) {
        // The size changes under the running game, before each dialog opens, so the dialog is laid
        // out for the new shape. Screen and camera target are set together to keep them in
        // agreement.
        engine::Screen::SetSize(shape.width, shape.height);
        engine::Camera::SetDefaultTargetSize(shape.width, shape.height);
        for (const DialogKind& d : Dialogs()) {
            SCOPED_TRACE(std::string(d.name) + " at " + std::to_string(shape.width) + "x" +
                         std::to_string(shape.height));
            d.open();
            engine::SceneObject* panel = Child(d.runUntilOpen(), "Panel");
            ASSERT_NE(panel, nullptr);
            // The bottom left and top right corners are enough to show that an upright panel lies
            // inside the screen.
            const auto corners = panel->GetComponent<engine::RectTransform>()->WorldCorners();
            EXPECT_GE(corners[0].x, 0.0f);
            EXPECT_GE(corners[0].y, 0.0f);
            EXPECT_LE(corners[2].x, static_cast<float>(shape.width));
            EXPECT_LE(corners[2].y, static_cast<float>(shape.height));
            Tap({2, 2});
            ASSERT_TRUE(d.runUntilGone());
        }
    }
}

// Compares each colour channel with a tolerance of 0.03, about 7 steps of 255, and ignores alpha.
// A red of 0.204 accepts values between 0.174 and 0.234.
bool Near(const engine::Color& c, float r, float g, float b) {
    return std::abs(c.r - r) < 0.03f && std::abs(c.g - g) < 0.03f && std::abs(c.b - b) < 0.03f;
}

// The program itself, driven by scripted input on the portrait screen: the settings button and the back key
// bring up their dialogs drawn over a dimmed game, a slate panel in the middle with white lettering and
// buttons in the game's green (and the quit button in red).
TEST_F(ShippedDialogsTest, TheProgramDrawsEachDialogOverADimmedGame) {
    struct Case {
        const char* name;
        // One or more entries for the script's steps array, without the brackets. Points count
        // from the bottom left: on the default 540 x 960 screen the settings button spans x 440 to
        // 520 and y 860 to 940, so [480, 900] is its centre.
        const char* step;
        engine::Color button;
        float buttonTop, buttonBottom;  // rows, as fractions from the top
    };
    const Case cases[] = {
        // The settings button sits in the top right corner, 20 px in, 80 px square.
        {"settings",
         R"({"frame": 80, "press": [480, 900]}, {"frame": 81, "release": [480, 900]})",
         {0.247f, 0.639f, 0.302f, 1.f},
         0.66f,
         0.72f},
        {"exit", R"({"frame": 80, "key": "Escape"})", {0.753f, 0.224f, 0.169f, 1.f}, 0.57f, 0.65f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path script = dir_ / (std::string(c.name) + ".json");
        // The stream is a temporary that closes at the end of this statement, so the script is
        // complete on disk before the program starts.
        std::ofstream(script) << "{\"steps\": [" << c.step << "]}";
        const fs::path shot = dir_ / (std::string(c.name) + ".png");
        // The input comes at frame 80 of 140, which leaves the dialog about a second to open. The
        // data subfolder keeps the program's saves apart from those of the fixture's own game,
        // which uses dir_ itself.
        apptest::CommandResult r = apptest::RunApp(
            apptest::ShippedContent(), "--headless --frames 140 --data-dir " + (dir_ / "data").string() + " --input " +
                                           script.string() + " --screenshot " + shot.string());
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;

        engine::Texture2D picture;
        ASSERT_TRUE(apptest::LoadPng(shot, picture)) << r.output;
        // One hundredth of the picture: 5184 of 518400 pixels at 540 x 960. The strip searched for
        // the slate panel covers 0.6 x 0.05, or 3% of the picture, so more than a third of it must
        // be slate.
        const int band = picture.Width() * picture.Height() / 100;

        auto slate = [](const engine::Color& p) { return Near(p, 0.204f, 0.286f, 0.369f); };
        auto white = [](const engine::Color& p) { return p.r > 0.9f && p.g > 0.9f && p.b > 0.9f; };
        auto button = [&](const engine::Color& p) { return Near(p, c.button.r, c.button.g, c.button.b); };
        // The three channels together stay below 0.45. Slate adds up to about 0.86, so the panel
        // cannot pass for the dimmed game.
        auto dark = [](const engine::Color& p) { return p.r + p.g + p.b < 0.45f; };
        EXPECT_GT(apptest::CountPixels(picture, 0.2f, 0.8f, 0.4f, 0.45f, slate), band) << "no panel in the middle";
        EXPECT_GT(apptest::CountPixels(picture, 0.2f, 0.8f, 0.3f, 0.4f, white), 100) << "no lettering on the panel";
        EXPECT_GT(apptest::CountPixels(picture, 0.2f, 0.8f, c.buttonTop, c.buttonBottom, button), band / 2)
            << "no button";
        // The strip is the left 8% of the width, about 43 pixels. It must hold no slate at all,
        // and the next check wants roughly a fifth of the same strip dark.
        EXPECT_EQ(apptest::CountPixels(picture, 0.0f, 0.08f, 0.2f, 0.8f, slate), 0)
            << "the panel reaches the screen's edge";
        EXPECT_GT(apptest::CountPixels(picture, 0.0f, 0.08f, 0.2f, 0.8f, dark), band)
            << "the game behind is not dimmed";
    }
}

}  // namespace

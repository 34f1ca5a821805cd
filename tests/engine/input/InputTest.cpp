/*
 * Feeds the input system through scripts, direct pointer, key and touch calls and window events,
 * then checks what game code sees through the static Input queries. Most pointer tests use a
 * behaviour that samples button 0 in each Update, so one expected list fixes frame, state and
 * position together. Events given between frames are picked up from the next frame run on, which
 * is why tests queue first and run frames afterwards. A new engine's first frame is number 1.
 * Other tests cover orientation, screen size, application events and key names.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/WindowInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Window.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

/// What a game behaviour polling the pointer sees, frame by frame.
struct PointerRecorder : Behaviour {
    struct Sample {
        int64_t frame;
        std::string what;
        Vector2 position;
        // Lets EXPECT_EQ compare whole lists, so a missing or surplus sample fails a test just as
        // a wrong one does.
        bool operator==(const Sample&) const = default;
    };
    std::vector<Sample> samples;
    // The frame of the press yields only "down", because "held" leaves that frame out. A frame
    // with the button idle yields nothing, so gaps in the frame numbers are meaningful.
    void Update() override {
        Vector2 p = Vector2::FromXY(Input::MousePosition());
        if (Input::GetMouseButtonDown(0)) samples.push_back({Time::FrameCount(), "down", p});
        if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0))
            samples.push_back({Time::FrameCount(), "held", p});
        if (Input::GetMouseButtonUp(0)) samples.push_back({Time::FrameCount(), "up", p});
    }
};

// gtest prints the samples of a failed comparison through this operator.
std::ostream& operator<<(std::ostream& os, const PointerRecorder::Sample& s) {
    return os << "{" << s.frame << " " << s.what << " (" << s.position.x << ", " << s.position.y << ")}";
}

class InputTest : public ::testing::Test {
protected:
    // The member initialisers run before this body, so the engine already exists when the object
    // is created, and recorder's nullptr is overwritten here.
    InputTest() { recorder = SceneObject::Create("Recorder")->AddComponent<PointerRecorder>(); }

    // Must stay declared ahead of input: members are built in this order, and the current input
    // system is asked for only once the engine is up.
    testing::TestEngine engine;
    PointerRecorder* recorder = nullptr;
    InputSystem& input = InputSystem::Current();
};

using S = PointerRecorder::Sample;

TEST_F(InputTest, ScriptedPressDragAndReleaseReachABehaviourAtTheirFramesAndPoints) {
    engine.RunFrames(2);  // frames 1 and 2 pass before the script starts
    input.Play(ScriptedInput()
                   .AtFrame(1)
                   .Press({100, 200})
                   .AtFrame(2)
                   .Move({110, 210})
                   .AtFrame(3)
                   .Move({130, 240})
                   .AtFrame(5)
                   .Release({140, 250}));
    // The script has no step for its frame 4, which is engine frame 7, so the button stays held at
    // the last point, (130, 240).
    engine.RunFrames(8);

    // Script frame 0 is engine frame 3.
    EXPECT_EQ(recorder->samples, (std::vector<S>{{4, "down", {100, 200}},
                                                 {5, "held", {110, 210}},
                                                 {6, "held", {130, 240}},
                                                 {7, "held", {130, 240}},
                                                 {8, "up", {140, 250}}}));
    EXPECT_TRUE(input.ScriptFinished());
}

TEST_F(InputTest, ScriptedDragSpreadsItsMovesOverTheFrames) {
    // The four frames split the way into quarters of (10, 20). The press takes the start point,
    // three moves follow, and the release takes the end point in script frame 4, engine frame 5.
    input.Play(ScriptedInput().AtFrame(0).Drag({0, 0}, {40, 80}, 4));
    engine.RunFrames(6);
    EXPECT_EQ(recorder->samples, (std::vector<S>{{1, "down", {0, 0}},
                                                 {2, "held", {10, 20}},
                                                 {3, "held", {20, 40}},
                                                 {4, "held", {30, 60}},
                                                 {5, "up", {40, 80}}}));
}

TEST_F(InputTest, ScriptedStepsInSecondsFireInTheFirstFrameAtOrPastTheirTime) {
    engine.FrameDelta(0.1f);
    input.Play(ScriptedInput().AtSeconds(0.25).Press({5, 5}).AtSeconds(0.3).Release({6, 6}));
    engine.RunFrames(6);
    // Script time 0 is frame 1; 0.25 s is passed at frame 4 (0.3 s), when the release is due too and so waits.
    EXPECT_EQ(recorder->samples, (std::vector<S>{{4, "down", {5, 5}}, {5, "up", {6, 6}}}));
}

// Each change of the button gets a frame of its own, and the later ones wait their turn. If all
// three calls took effect at once, a behaviour polling once per frame could not tell them apart.
TEST_F(InputTest, PressAndReleaseInOneFrameAreSpreadOverTwo) {
    input.PointerDown({1, 2});
    input.PointerUp({3, 4});
    input.PointerDown({5, 6});
    engine.RunFrames(4);
    EXPECT_EQ(recorder->samples,
              (std::vector<S>{{1, "down", {1, 2}}, {2, "up", {3, 4}}, {3, "down", {5, 6}}, {4, "held", {5, 6}}}));
}

TEST_F(InputTest, EventsInjectedAtTheTestSeamCountInTheSameFrame) {
    // The hook runs early enough in the frame for Update to see its event: the press given in
    // frame 3 is sampled in frame 3, not 4.
    engine.OnInput([&](int64_t frame) {
        if (frame == 3) input.PointerDown({7, 7});
    });
    engine.RunFrames(3);
    EXPECT_EQ(recorder->samples, (std::vector<S>{{3, "down", {7, 7}}}));
}

TEST_F(InputTest, ReleaseWithoutPressAndSecondPressAreIgnored) {
    input.PointerUp({1, 1});
    engine.RunFrame();
    input.PointerDown({2, 2});
    engine.RunFrame();
    // A second press while the button is down gives no new "down", but it still moves the pointer,
    // so frame 3 is held at (3, 3).
    input.PointerDown({3, 3});
    engine.RunFrame();
    EXPECT_EQ(recorder->samples, (std::vector<S>{{2, "down", {2, 2}}, {3, "held", {3, 3}}}));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // A button number this high simply reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, EscapeAndTheBackKeyAreOneKeyDownForOneFrame) {
    // One call makes a whole key stroke: down in the next frame, up in the one after. Both key
    // codes answer for it, whichever was given.
    input.PressKey(KeyCode::Back);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Back));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    engine.RunFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Back));
    engine.RunFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::AnyKey());
}

TEST_F(InputTest, FirstTouchDrivesThePointerAndTouchesGoThroughTheirPhases) {
    input.TouchBegan(4, {10, 10});
    engine.RunFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // GetTouch takes a position in the list, not a finger id: finger 4 stays at index 0 and finger
    // 5 joins at index 1.
    input.TouchBegan(5, {50, 50});
    input.TouchMoved(4, {12, 15});
    engine.RunFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The movement since the previous frame: from (10, 10) to (12, 15) is (2, 5).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2, 5));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Vector2::FromXY(Input::MousePosition()), Vector2(12, 15));  // the second finger does not move it

    input.TouchEnded(4, {13, 15});
    engine.RunFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    engine.RunFrame();
    // An ended touch is reported for one frame and then dropped. Finger 5 is left as the only
    // touch, so index 1 is now out of range.
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);

    EXPECT_EQ(recorder->samples, (std::vector<S>{{1, "down", {10, 10}}, {2, "held", {12, 15}}, {3, "up", {13, 15}}}));
}

TEST_F(InputTest, WithoutMultiTouchOnlyTheFirstFingerIsReported) {
    Input::MultiTouchEnabled(false);
    input.TouchBegan(0, {10, 10});
    input.TouchBegan(1, {20, 20});
    engine.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    // The later events of the ignored finger must not touch the first one, which therefore stays
    // stationary.
    input.TouchEnded(1, {20, 20});
    input.TouchMoved(1, {30, 30});
    engine.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, DeviceOrientationFollowsTheScreenUnlessASensorReadingIsGiven) {
    engine.RunFrame();
    EXPECT_EQ(Input::DeviceOrientation(), DeviceOrientation::Portrait);
    Screen::SetSize(960, 540);
    engine.RunFrame();
    EXPECT_EQ(Input::DeviceOrientation(), DeviceOrientation::LandscapeLeft);

    // The next frame run is script frame 0 and has no step, so the reading appears one frame
    // later.
    input.Play(ScriptedInput().AtFrame(1).Orientation(DeviceOrientation::FaceUp));
    engine.RunFrame();
    EXPECT_EQ(Input::DeviceOrientation(), DeviceOrientation::LandscapeLeft);
    engine.RunFrame();
    EXPECT_EQ(Input::DeviceOrientation(), DeviceOrientation::FaceUp);
    // An empty value withdraws the reading, and the orientation comes from the screen's shape
    // again.
    input.SetDeviceOrientation(std::nullopt);
    engine.RunFrame();
    EXPECT_EQ(Input::DeviceOrientation(), DeviceOrientation::LandscapeLeft);
}

TEST_F(InputTest, WindowEventsAreFlippedToABottomLeftOriginAndScaledToTheResolution) {
    using T = WindowEvent::Type;
    // Window rows count down from the top. In a window 960 high, row 200 becomes 960 - 1 - 200 =
    // 759.
    WindowInput::Route({T::MouseDown, 100, 200, 0});
    engine.RunFrame();
    EXPECT_EQ(Vector2::FromXY(Input::MousePosition()), Vector2(100, 759));

    Screen::SetResolution(270, 480, false);
    // The resolution is now half the window size, so x goes from 100 to 50. Row 959 is the lowest
    // one and becomes 0.
    WindowInput::Route({T::MouseMove, 100, 959, 0});
    engine.RunFrame();
    EXPECT_EQ(Vector2::FromXY(Input::MousePosition()), Vector2(50, 0));
}

struct AppEvents : Behaviour {
    std::vector<std::string> heard;
    void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
};

TEST_F(InputTest, WindowEventsReachKeysScreenAndApplication) {
    using T = WindowEvent::Type;
    auto* app = SceneObject::Create("App")->AddComponent<AppEvents>();
    engine.RunFrame();

    WindowEvent back{T::KeyDown};
    // No key code is set here; the flag alone makes the event count as Escape.
    back.isBack = true;
    WindowEvent repeat{T::KeyDown};
    repeat.key = 'a';
    // A repeat without a first press must not make the key count as held.
    repeat.repeat = true;
    WindowInput::Route(back);
    WindowInput::Route(repeat);
    WindowInput::Route({T::Resized, 600, 1000});
    WindowInput::Route({T::FocusLost});
    WindowInput::Route({T::Minimized});
    WindowInput::Route({T::Restored});
    WindowInput::Route({T::FocusGained});
    engine.RunFrame();

    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Screen::Width(), 600);
    EXPECT_EQ(Screen::Height(), 1000);
    EXPECT_EQ(app->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    // The request is visible at once, with no frame run in between.
    WindowInput::Route({T::Quit});
    EXPECT_TRUE(Application::QuitRequested());
}

TEST(KeyCodeTest, NamesAndWindowKeysMapToKeys) {
    EXPECT_EQ(KeyCodeFromName("Escape"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("F12"), KeyCode::F12);
    // Names must match in case. An unknown name gives an empty optional, whereas an unknown window
    // key gives KeyCode::None.
    EXPECT_EQ(KeyCodeFromName("escape"), std::nullopt);
    EXPECT_EQ(ToString(KeyCode::Alpha7), "Alpha7");
    EXPECT_EQ(KeyCodeFromWindowKey(27), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromWindowKey('q'), KeyCode::Q);
    EXPECT_EQ(KeyCodeFromWindowKey('5'), KeyCode::Alpha5);
    EXPECT_EQ(KeyCodeFromWindowKey(0x4000003A), KeyCode::F1);
    EXPECT_EQ(KeyCodeFromWindowKey(-3), KeyCode::None);
}

}  // namespace
}  // namespace engine

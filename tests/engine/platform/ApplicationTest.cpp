/*
 * Checks that application-wide calls reach the running engine and its behaviours, and that
 * FramePacer works out the right waits. The Application and SplashScreen tests create a TestEngine
 * first, as those static calls act on the engine that is running. The FramePacer tests need no
 * engine and never sleep, because they pass the current time in themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SplashScreen.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Keeps the notices in the order they arrive, so one comparison checks order, count and kind.
struct AppListener : Behaviour {
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

TEST(ApplicationTest, PauseAndFocusReachBehavioursOncePerChange) {
    testing::TestEngine engine;
    auto* listener = SceneObject::Create("L")->AddComponent<AppListener>();
    engine.RunFrame();

    Application::NotifyFocus(false);
    // Repeats the state already reached, so it must not add a second entry to the listener's list.
    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    Application::NotifyPause(true);
    EXPECT_FALSE(Application::IsFocused());
    EXPECT_TRUE(Application::IsPaused());
    Application::NotifyPause(false);
    Application::NotifyFocus(true);

    EXPECT_EQ(listener->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST(ApplicationTest, TargetFrameRateAndQuitGoToTheEngine) {
    testing::TestEngine engine;
    Application::TargetFrameRate(60);
    EXPECT_EQ(engine.Get().TargetFrameRate(), 60);
    // A target of 0 is read back as -1, the value for no target.
    Application::TargetFrameRate(0);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(engine.Get().QuitRequested());
}

TEST(ApplicationTest, VersionComesFromSettingsUnlessSet) {
    testing::TestEngine engine;
    // An empty result means that the text was accepted without complaint.
    ASSERT_TRUE(Settings::Instance()
                    .LoadText(R"({"productName": "Game", "version": "1.2.3", "firstScene": "Main", "physicsStep": 0.02,
                                                    "layers": ["Default"]})",
                              "settings.json")
                    .empty());
    EXPECT_EQ(Application::Version(), "1.2.3");
    // Covers the version from the settings without overwriting it; the last check reads the loaded
    // one again.
    Application::Version("2.0.0");
    EXPECT_EQ(Application::Version(), "2.0.0");
    Application::Version("");
    EXPECT_EQ(Application::Version(), "1.2.3");
}

TEST(ApplicationTest, SplashScreenIsFinishedUnlessHeldUp) {
    testing::TestEngine engine;
    EXPECT_TRUE(SplashScreen::IsFinished());
    SplashScreen::SetFinished(false);
    EXPECT_FALSE(SplashScreen::IsFinished());
}

TEST(FramePacerTest, SpacesFramesByThePeriodWithoutRushingAfterAStall) {
    // At 50 frames a second the period is 20 ms. Delay returns the wait until the frame is due and
    // moves the due time on by one period. A frame 10 ms late keeps the old grid, but one that is
    // 120 ms late, as at 200 ms, starts a new grid from the current time, so missed frames are not
    // made up in a burst.
    FramePacer pacer;
    FramePacer::Clock::time_point t0{};
    EXPECT_EQ(pacer.Delay(t0, 50), 0ms);          // first frame at once; next due at 20 ms
    EXPECT_EQ(pacer.Delay(t0 + 5ms, 50), 15ms);   // next due at 40 ms
    EXPECT_EQ(pacer.Delay(t0 + 25ms, 50), 15ms);  // next due at 60 ms
    EXPECT_EQ(pacer.Delay(t0 + 70ms, 50), 0ms);   // 10 ms late: still on the grid, next at 80 ms
    EXPECT_EQ(pacer.Delay(t0 + 200ms, 50), 0ms);  // far behind: counting starts again, next at 220 ms
    EXPECT_EQ(pacer.Delay(t0 + 210ms, 50), 10ms);
}

TEST(FramePacerTest, NoTargetMeansNoWait) {
    FramePacer pacer;
    FramePacer::Clock::time_point t0{};
    EXPECT_EQ(pacer.Delay(t0, -1), 0ms);
    EXPECT_EQ(pacer.Delay(t0 + 1ms, -1), 0ms);
    // Zero counts as no target too; a period of one second divided by it would have no value.
    EXPECT_EQ(pacer.Delay(t0 + 1ms, 0), 0ms);
}

}  // namespace
}  // namespace engine

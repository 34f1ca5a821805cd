/*
 * Checks the screen state that belongs to the current engine: window size, drawing resolution,
 * orientation and safe area. Size changes come in through SetSize as if from the window, while
 * orientation and resolution calls come from the game and may send a request back to the window
 * through a handler. The tests follow how a change to one of these carries over to the others.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Screen.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with a new engine, the default
    // 540 by 960 screen and its own log to count in.
    testing::TestEngine engine;
};

TEST_F(ScreenTest, DefaultsToAPortraitWindowOfTheDefaultSize) {
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 540, 960));
    EXPECT_TRUE(Screen::AutorotateToPortrait());
    EXPECT_TRUE(Screen::AutorotateToLandscapeRight());
}

TEST_F(ScreenTest, EachEngineHasItsOwnScreen) {
    Screen::SetSize(1080, 1920);
    {
        testing::TestEngine other;
        // The inner engine is current while it lives and shows the default size. Once it is gone,
        // the outer engine's 1080 is back.
        EXPECT_EQ(Screen::Width(), 540);
    }
    EXPECT_EQ(Screen::Width(), 1080);
}

TEST_F(ScreenTest, WindowShapeDecidesTheOrientationAndKeepsTheUpsideDownVariant) {
    Screen::Orientation(ScreenOrientation::PortraitUpsideDown);
    Screen::SetSize(600, 1000);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::PortraitUpsideDown);
    Screen::SetSize(1000, 600);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    Screen::SetSize(500, 500);  // a square counts as landscape
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    // One pixel taller than wide is enough for portrait. The result is the plain variant, because
    // the landscape shapes in between have replaced the upside-down one.
    Screen::SetSize(500, 501);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
}

TEST_F(ScreenTest, SettingALandscapeOrientationTurnsThePortraitWindowAndAsksTheWindowToFollow) {
    std::vector<ScreenWindowRequest> requests;
    Screen::SetWindowRequestHandler([&](const ScreenWindowRequest& r) { requests.push_back(r); });

    // The window is 540 by 960, so a landscape orientation swaps the sides to 960 by 540 and sends
    // one request with the new size.
    Screen::Orientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::Width(), 960);
    EXPECT_EQ(Screen::Height(), 540);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].width, 960);
    EXPECT_EQ(requests[0].height, 540);

    // Already landscape-shaped: no turn, no request; auto-rotation changes nothing now.
    Screen::Orientation(ScreenOrientation::LandscapeLeft);
    Screen::Orientation(ScreenOrientation::AutoRotation);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::RequestedOrientation(), ScreenOrientation::AutoRotation);
}

TEST_F(ScreenTest, UnknownOrientationIsRefusedWithAWarning) {
    Screen::Orientation(ScreenOrientation::Unknown);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::RequestedOrientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Warning, "Unknown"));
}

TEST_F(ScreenTest, LoweredResolutionKeepsTheWindowAndItsScaleAcrossResizes) {
    Screen::SetSize(1080, 2340);
    // 864 / 1080 and 1872 / 2340 are both 0.8. That scale outlives the resize below: 540 * 0.8 =
    // 432 and 1170 * 0.8 = 936.
    Screen::SetResolution(864, 1872, false);
    EXPECT_EQ(Screen::Width(), 864);
    EXPECT_EQ(Screen::Height(), 1872);
    EXPECT_EQ(Screen::WindowWidth(), 1080);
    EXPECT_EQ(Screen::WindowHeight(), 2340);

    Screen::SetSize(540, 1170);
    EXPECT_EQ(Screen::Width(), 432);
    EXPECT_EQ(Screen::Height(), 936);

    // Asking for the window's own size again ends the lowering.
    Screen::SetResolution(540, 1170, false);
    // With the scale back at 1, the new window width comes through unchanged; a remaining 0.8
    // would give 480.
    Screen::SetSize(600, 1200);
    EXPECT_EQ(Screen::Width(), 600);
}

TEST_F(ScreenTest, BadResolutionIsRefusedAndTheOldOneKept) {
    Screen::SetResolution(0, 100, false);
    // Zero and negative sides are refused, each with one error in the log, and neither call
    // changes the size.
    Screen::SetResolution(100, -5, false);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 2);
}

TEST_F(ScreenTest, FullScreenChangeIsAskedOfTheWindowOnce) {
    int requests = 0;
    bool full = false;
    Screen::SetWindowRequestHandler([&](const ScreenWindowRequest& r) {
        ++requests;
        full = r.fullScreen;
    });
    Screen::SetResolution(540, 960, true);
    // The same values again change nothing, so the window must not be asked a second time.
    Screen::SetResolution(540, 960, true);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(full);
    EXPECT_TRUE(Screen::FullScreen());
}

TEST_F(ScreenTest, SafeAreaIsClippedToTheScreenAndFollowsTheResolution) {
    Screen::SetSize(1080, 2340);
    Screen::SetSafeArea(Rect(0, 100, 1080, 2300));
    // The area asked for would end at 100 + 2300 = 2400, past the screen height of 2340, so its
    // height is cut to 2340 - 100 = 2240.
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 100, 1080, 2240));

    Screen::SetResolution(540, 1170, false);
    // Half the resolution halves the area as well: 100 becomes 50 and 2240 becomes 1120.
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 50, 540, 1120));

    // This area starts at x = 2000, wholly outside the 540 wide screen. Clipping would leave
    // nothing, so the call is refused with an error and the old area stays.
    Screen::SetSafeArea(Rect(2000, 0, 10, 10));
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 50, 540, 1120));
    EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 1);

    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 540, 1170));
}

TEST_F(ScreenTest, MinimisedWindowSizeIsIgnored) {
    // A window may report a size of zero while minimised; taking it over would leave a screen
    // without an area or an aspect.
    Screen::SetSize(0, 0);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
}

}  // namespace
}  // namespace engine

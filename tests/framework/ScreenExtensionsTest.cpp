/*
 * Checks how ScreenExtensions judges the shape, safe area and orientation of a screen, and how it
 * forces and then releases a rotation. The tests set sizes and orientations on the simulated
 * Screen or DesktopHost and read the answer back. Each test makes its own TestEngine first, before
 * it touches the screen. Table cases print their sizes on failure, so one loop covers many shapes.
 */
#include "framework/ScreenExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Screen.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// An empty component, because ChangeScreenRotateState needs one to be called with.
struct Host : Behaviour {};

TEST(ScreenExtensionsTest, NarrowMeansTallerThanSixteenByNineEitherWay) {
    engine::testing::TestEngine test;
    struct Case {
        int w, h;
        bool narrow;
    };
    // The limit is long side over short side above 16:9. For a short side of 1080 that is 1920, so
    // 1920 itself is not narrow while 1933 is, and swapping the sides changes nothing.
    const Case cases[] = {{1080, 1920, false}, {1080, 2340, true},  {1920, 1080, false},
                          {2340, 1080, true},  {1000, 1000, false}, {1080, 1933, true}};
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_EQ(ScreenExtensions::IsNarrowScreen(), c.narrow) << c.w << " x " << c.h;
    }
}

TEST(ScreenExtensionsTest, SafeAreaInsetsInTheReferenceHeight) {
    engine::testing::TestEngine test;
    Screen::SetSize(1080, 2340);
    EXPECT_FALSE(ScreenExtensions::HasSafeArea());
    EXPECT_EQ(ScreenExtensions::GetSafeAreaTop(), 0);
    EXPECT_EQ(ScreenExtensions::GetSafeAreaBottom(), 0);
    // The area starts 68 pixels above the bottom and leaves 2340 - 68 - 2140 = 132 at the top. The
    // expected 36 and 70 are both about 0.53 of those, so the two inset getters return scaled
    // values, while GetSafeArea returns the rectangle unscaled.
    Screen::SetSafeArea(Rect(0, 68, 1080, 2140));
    EXPECT_TRUE(ScreenExtensions::HasSafeArea());
    EXPECT_EQ(ScreenExtensions::GetSafeAreaTop(), 70);
    EXPECT_EQ(ScreenExtensions::GetSafeAreaBottom(), 36);
    EXPECT_EQ(ScreenExtensions::GetSafeArea(), Rect(0, 68, 1080, 2140));
}

TEST(ScreenExtensionsTest, NotchedPhoneSizesInEitherOrder) {
    engine::testing::TestEngine test;
    struct Case {
        int w, h;
        bool notched;
    };
    // Width and height count as a pair: 1125 x 2688 mixes the sides of two listed sizes and must
    // not match.
    const Case cases[] = {{1125, 2436, true}, {2436, 1125, true},  {828, 1792, true},
                          {1242, 2688, true}, {1080, 1920, false}, {1125, 2688, false}};
    for (const auto& c : cases) {
        // The size is set on the host's display here, not through Screen::SetSize as in the other
        // tests.
        DesktopHost::Current().DisplaySize(c.w, c.h);
        EXPECT_EQ(ScreenExtensions::IsiPhoneX(), c.notched) << c.w << " x " << c.h;
    }
}

TEST(ScreenExtensionsTest, SimpleOrientationFollowsTheShapeWhenTheSensorSaysNothing) {
    engine::testing::TestEngine test;
    struct Case {
        DeviceOrientation o;
        int w, h;
        SimpleDeviceOrientation expected;
    };
    // The first four cases pair a clear sensor reading with the opposite shape, and the sensor
    // wins. The last three have no usable reading and fall back to the shape, where a square
    // counts as Landscape.
    const Case cases[] = {
        {DeviceOrientation::Portrait, 2000, 1000, SimpleDeviceOrientation::Portrait},
        {DeviceOrientation::PortraitUpsideDown, 2000, 1000, SimpleDeviceOrientation::Portrait},
        {DeviceOrientation::LandscapeLeft, 1000, 2000, SimpleDeviceOrientation::Landscape},
        {DeviceOrientation::LandscapeRight, 1000, 2000, SimpleDeviceOrientation::Landscape},
        {DeviceOrientation::FaceUp, 1000, 2000, SimpleDeviceOrientation::Portrait},
        {DeviceOrientation::FaceDown, 2000, 1000, SimpleDeviceOrientation::Landscape},
        {DeviceOrientation::Unknown, 1000, 1000, SimpleDeviceOrientation::Landscape},
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_EQ(ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(c.o), c.expected)
            << static_cast<int>(c.o) << " on " << c.w << " x " << c.h;
    }
}

TEST(ScreenExtensionsTest, RotateStateSetsTheFlagsAndTurnsAWrongWayScreenThenFreesIt) {
    engine::testing::TestEngine test;
    Host* host = SceneObject::Create("Host")->AddComponent<Host>();
    Screen::SetSize(1920, 1080);
    Screen::Orientation(ScreenOrientation::LandscapeLeft);

    // The screen is landscape, so allowing portrait alone is not enough: the call also has to turn
    // it at once.
    ScreenExtensions::ChangeScreenRotateState(*host, ScreenRotateState::PortraitOnly);
    EXPECT_TRUE(Screen::AutorotateToPortrait());
    EXPECT_TRUE(Screen::AutorotateToPortraitUpsideDown());
    EXPECT_FALSE(Screen::AutorotateToLandscapeLeft());
    EXPECT_FALSE(Screen::AutorotateToLandscapeRight());
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::RequestedOrientation(), ScreenOrientation::Portrait);
    test.RunFrames(2);
    // The forced request must be given up within two frames, otherwise the screen would stay fixed
    // and the two allowed portrait directions could not alternate.
    EXPECT_EQ(Screen::RequestedOrientation(), ScreenOrientation::AutoRotation);

    ScreenExtensions::ChangeScreenRotateState(*host, ScreenRotateState::PortraitOnly);
    EXPECT_EQ(Screen::RequestedOrientation(), ScreenOrientation::AutoRotation) << "already upright: untouched";

    ScreenExtensions::ChangeScreenRotateState(*host, ScreenRotateState::LandscapeOnly);
    EXPECT_FALSE(Screen::AutorotateToPortrait());
    EXPECT_TRUE(Screen::AutorotateToLandscapeLeft());
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    test.RunFrames(2);
    EXPECT_EQ(Screen::RequestedOrientation(), ScreenOrientation::AutoRotation);

    ScreenExtensions::ChangeScreenRotateState(*host, ScreenRotateState::Free);
    EXPECT_TRUE(Screen::AutorotateToPortrait() && Screen::AutorotateToPortraitUpsideDown() &&
                Screen::AutorotateToLandscapeLeft() && Screen::AutorotateToLandscapeRight());
    // Free only opens the four flags; the screen keeps the direction it had.
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
}

}  // namespace

/*
 * Answers questions about the screen's shape and safe area from the values of the moment; nothing
 * is cached, so an answer may change when the screen turns. Most queries read engine::Screen,
 * while IsiPhoneX compares the size that NativeUtils reports. ChangeScreenRotateState alone
 * changes anything: it sets the four rotation flags and, when the present orientation is no longer
 * allowed, forces a turn that a one-frame routine then releases.
 */
#include "framework/ScreenExtensions.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Screen.h"
#include "foundation/Extensions/BehaviourExtensions.h"
#include "framework/Plugins/NativeUtils.h"

bool ScreenExtensions::IsNarrowScreen() {
    const int w = engine::Screen::Width();
    const int h = engine::Screen::Height();
    const int shortSide = std::min(w, h);
    // A screen without a size would divide by zero below. 1080 by 1920 gives 1.778 and is not
    // narrow; 1125 by 2436 gives 2.165 and is, in either orientation.
    if (shortSide <= 0) return false;
    return static_cast<float>(std::max(w, h)) / static_cast<float>(shortSide) > 1.7888889f;
}

bool ScreenExtensions::HasSafeArea() {
    const engine::Rect safe = engine::Screen::SafeArea();
    // A square screen is compared by height. The cast cuts off fractions, so a safe height of
    // 2435.6 on a 2436-high screen counts as 2435 and gives true.
    if (engine::Screen::Height() >= engine::Screen::Width()) {
        return engine::Screen::Height() != static_cast<int>(safe.height);
    }
    return engine::Screen::Width() != static_cast<int>(safe.width);
}

engine::Rect ScreenExtensions::GetSafeArea() { return engine::Screen::SafeArea(); }

int ScreenExtensions::GetSafeAreaTop() {
    const engine::Rect safe = engine::Screen::SafeArea();
    if (safe.height <= 0.0f) return 0;
    // The safe area's y counts from the bottom, so what remains above it is the top inset. The
    // scale makes the safe height, not the screen height, 1136 units: with height 2436, safe
    // height 2202 and y 102, the top is 132 / 2202 * 1136 = 68 and the bottom 52, both cut to
    // whole numbers.
    return static_cast<int>((static_cast<float>(engine::Screen::Height()) - safe.height - safe.y) / safe.height *
                            1136.0f);
}

int ScreenExtensions::GetSafeAreaBottom() {
    const engine::Rect safe = engine::Screen::SafeArea();
    if (safe.height <= 0.0f) return 0;
    return static_cast<int>(safe.y / safe.height * 1136.0f);
}

bool ScreenExtensions::IsiPhoneX() {
    const int w = NativeUtils::getWidth();
    const int h = NativeUtils::getHeight();
    static constexpr std::pair<int, int> kSizes[] = {{1125, 2436}, {828, 1792}, {1242, 2688}};
    for (const auto& [a, b] : kSizes) {
        if ((w == a && h == b) || (w == b && h == a)) return true;
    }
    return false;
}

void ScreenExtensions::ChangeScreenRotateState(engine::Behaviour& behaviour, ScreenRotateState state) {
    using engine::Screen;
    using engine::ScreenOrientation;
    auto toAutoRotation = [] { Screen::Orientation(ScreenOrientation::AutoRotation); };
    // Read before the flags change, so the tests below see the orientation the call started with.
    const ScreenOrientation now = Screen::Orientation();
    switch (state) {
        case ScreenRotateState::PortraitOnly:
            Screen::AutorotateToLandscapeLeft(false);
            Screen::AutorotateToLandscapeRight(false);
            Screen::AutorotateToPortrait(true);
            Screen::AutorotateToPortraitUpsideDown(true);
            if (now == ScreenOrientation::LandscapeLeft || now == ScreenOrientation::LandscapeRight) {
                Screen::Orientation(ScreenOrientation::Portrait);
                // Both calls set the same property. Made at once, the second would overwrite
                // Portrait in the same frame, so it waits for one frame.
                BehaviourExtensions::CallWaitForOneFrame(behaviour, toAutoRotation);
            }
            break;
        case ScreenRotateState::LandscapeOnly:
            Screen::AutorotateToLandscapeLeft(true);
            Screen::AutorotateToLandscapeRight(true);
            Screen::AutorotateToPortrait(false);
            Screen::AutorotateToPortraitUpsideDown(false);
            if (now == ScreenOrientation::Portrait || now == ScreenOrientation::PortraitUpsideDown) {
                Screen::Orientation(ScreenOrientation::LandscapeLeft);
                BehaviourExtensions::CallWaitForOneFrame(behaviour, toAutoRotation);
            }
            break;
        // No present orientation is ruled out here, so nothing is turned and the orientation
        // setting stays as it was.
        case ScreenRotateState::Free:
            Screen::AutorotateToLandscapeLeft(true);
            Screen::AutorotateToLandscapeRight(true);
            Screen::AutorotateToPortrait(true);
            Screen::AutorotateToPortraitUpsideDown(true);
            break;
    }
}

SimpleDeviceOrientation ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(
    engine::DeviceOrientation deviceOrientation) {
    switch (deviceOrientation) {
        case engine::DeviceOrientation::Portrait:
        case engine::DeviceOrientation::PortraitUpsideDown:
            return SimpleDeviceOrientation::Portrait;
        case engine::DeviceOrientation::LandscapeLeft:
        case engine::DeviceOrientation::LandscapeRight:
            return SimpleDeviceOrientation::Landscape;
        default:
            // A square screen counts as landscape here, as the comparison is strict.
            return engine::Screen::Width() < engine::Screen::Height() ? SimpleDeviceOrientation::Portrait
                                                                      : SimpleDeviceOrientation::Landscape;
    }
}

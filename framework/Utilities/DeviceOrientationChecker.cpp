/*
 * Combines the sensor reading with the screen's shape into one orientation and tells listeners
 * when that orientation or the screen size changes. Start sets up the canvas scalers, stores the
 * first state and raises it; Update compares each frame against the stored state. In frames
 * without a change, Update also checks the size reported by NativeUtils and forces an orientation
 * if the two disagree. Raise adjusts the cameras before it invokes the events.
 */
#include "framework/Utilities/DeviceOrientationChecker.h"

#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "framework/Plugins/NativeUtils.h"
#include "framework/ScreenExtensions.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<DeviceOrientationChecker, engine::Behaviour>(DeviceOrientationChecker::kTypeName)
        .Field("canvasScalerArray", &DeviceOrientationChecker::canvasScalerArray)
        .Field("autoMatchArray", &DeviceOrientationChecker::autoMatchArray)
        .Field("cameraArray", &DeviceOrientationChecker::cameraArray)
        .Field("onChangeDeviceOrientation", &DeviceOrientationChecker::onChangeDeviceOrientation)
        .Field("onChangeToDeviceOrientationPortrait", &DeviceOrientationChecker::onChangeToDeviceOrientationPortrait)
        .Field("onChangeToDeviceOrientationLandscape", &DeviceOrientationChecker::onChangeToDeviceOrientationLandscape)
        .Done();

// The comparison is strict, so a square screen counts as landscape.
bool PortraitShaped(int width, int height) { return width < height; }

bool IsPortrait(engine::DeviceOrientation o) {
    return o == engine::DeviceOrientation::Portrait || o == engine::DeviceOrientation::PortraitUpsideDown;
}

bool IsLandscape(engine::DeviceOrientation o) {
    return o == engine::DeviceOrientation::LandscapeLeft || o == engine::DeviceOrientation::LandscapeRight;
}

}  // namespace

// The shape decides between portrait and landscape, and the sensor only picks the variant. At
// 1080x1920 a LandscapeRight reading gives Portrait; at 1920x1080 PortraitUpsideDown gives
// LandscapeLeft.
engine::DeviceOrientation DeviceOrientationChecker::GetDeviceOrientation(int width, int height) const {
    const bool portrait = PortraitShaped(width, height);
    const engine::DeviceOrientation sensor = engine::Input::DeviceOrientation();
    switch (sensor) {
        case engine::DeviceOrientation::Portrait:
        case engine::DeviceOrientation::LandscapeLeft:
            return portrait ? engine::DeviceOrientation::Portrait : engine::DeviceOrientation::LandscapeLeft;
        case engine::DeviceOrientation::PortraitUpsideDown:
            return portrait ? engine::DeviceOrientation::PortraitUpsideDown : engine::DeviceOrientation::LandscapeLeft;
        case engine::DeviceOrientation::LandscapeRight:
            return portrait ? engine::DeviceOrientation::Portrait : engine::DeviceOrientation::LandscapeRight;
        case engine::DeviceOrientation::Unknown:
        case engine::DeviceOrientation::FaceUp:
        case engine::DeviceOrientation::FaceDown:
            // These readings name no direction, so the last orientation is kept while the size is
            // unchanged; laying the device flat then raises no event. After a resize, or with
            // nothing stored yet, the shape alone decides.
            if (deviceOrientation != engine::DeviceOrientation::Unknown && width == screenWidth &&
                height == screenHeight) {
                return deviceOrientation;
            }
            return portrait ? engine::DeviceOrientation::Portrait : engine::DeviceOrientation::LandscapeLeft;
    }
    return sensor;
}

void DeviceOrientationChecker::Start() {
    if (ScreenExtensions::IsNarrowScreen()) {
        // The arrays are paired by index, and scalers beyond the shorter one keep their own match
        // value.
        for (size_t i = 0; i < canvasScalerArray.size() && i < autoMatchArray.size(); ++i) {
            if (!canvasScalerArray[i]) continue;
            // Any negative entry selects the default, while 0 is a real value and is kept.
            const float match = autoMatchArray[i] < 0.0f ? kDefaultMatch : autoMatchArray[i];
            canvasScalerArray[i]->MatchWidthOrHeight(match);
        }
    }
    screenWidth = engine::Screen::Width();
    screenHeight = engine::Screen::Height();
    deviceOrientation = GetDeviceOrientation(screenWidth, screenHeight);
    // Raised unconditionally, so listeners receive the initial orientation without waiting for a
    // change.
    Raise(deviceOrientation);
}

void DeviceOrientationChecker::Update() {
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    const engine::DeviceOrientation orientation = GetDeviceOrientation(width, height);
    if (orientation != deviceOrientation || width != screenWidth || height != screenHeight) {
        // The new state is stored before Raise, so the same change is not reported again next
        // frame. The return leaves the host check to a frame in which nothing changed.
        deviceOrientation = orientation;
        screenWidth = width;
        screenHeight = height;
        Raise(orientation);
        return;
    }
    // With a Portrait reading, a 1920x1080 screen and a 1080x1920 host size, orientation is
    // LandscapeLeft and host is Portrait, so portrait is forced.
    const engine::DeviceOrientation host = GetDeviceOrientation(NativeUtils::getWidth(), NativeUtils::getHeight());
    if (host == orientation) return;
    if (IsPortrait(host)) {
        NativeUtils::forceOrientationPortrait();
    } else {
        NativeUtils::forceOrientationLandscape();
    }
}

void DeviceOrientationChecker::Raise(engine::DeviceOrientation orientation) {
    if (ScreenExtensions::IsNarrowScreen()) {
        for (const auto& camera : cameraArray) {
            if (!camera) continue;
            if (IsPortrait(orientation)) {
                // The margins are uneven here: 0.0419 before the viewport and about 0.0542 after
                // it. The landscape rectangle below leaves about 0.0788 on both sides.
                camera->Viewport(engine::Rect(0.0f, 0.041871905f, 1.0f, 0.9039409f));
            } else if (IsLandscape(orientation)) {
                camera->Viewport(engine::Rect(0.078817725f, 0.0f, 0.84236455f, 1.0f));
            }
        }
    }
    // The general event precedes the specific one, and both come after the viewports are set, so
    // listeners see the cameras already adjusted.
    onChangeDeviceOrientation.Invoke(orientation);
    if (IsPortrait(orientation)) {
        onChangeToDeviceOrientationPortrait.Invoke(orientation);
    } else if (IsLandscape(orientation)) {
        onChangeToDeviceOrientationLandscape.Invoke(orientation);
    }
}

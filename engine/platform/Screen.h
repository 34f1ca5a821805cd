#pragma once

#include <functional>

#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

/// What the screen asks of the window: a new size (an orientation change turns it) or full screen.
struct ScreenWindowRequest {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
};

/// The screen of the current engine. Width and Height are the rendering resolution, which follows the window
/// unless SetResolution lowered it; input positions and camera conversions use it. The window backend (or a
/// test standing in for a device) reports the window's size through SetSize.
class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int Width();
    static int Height();
    /// The area free of notches and rounded corners, in rendering pixels; the whole screen unless set.
    static Rect SafeArea();
    static float Dpi();
    static bool FullScreen();

    /// The orientation the screen is in now (never AutoRotation).
    static ScreenOrientation Orientation();
    /// A fixed orientation turns the screen when its shape disagrees; AutoRotation lets it follow the device.
    static void Orientation(ScreenOrientation orientation);
    /// The last orientation asked for (AutoRotation included); Portrait until something asks.
    static ScreenOrientation RequestedOrientation();

    static bool AutorotateToPortrait();
    static void AutorotateToPortrait(bool value);
    static bool AutorotateToPortraitUpsideDown();
    static void AutorotateToPortraitUpsideDown(bool value);
    static bool AutorotateToLandscapeLeft();
    static void AutorotateToLandscapeLeft(bool value);
    static bool AutorotateToLandscapeRight();
    static void AutorotateToLandscapeRight(bool value);

    /// Sets the rendering resolution; the window keeps its size.
    static void SetResolution(int width, int height, bool fullScreen);

    static int WindowWidth();
    static int WindowHeight();
    /// The window (or device surface) now has this size. A lowered resolution keeps its scale.
    static void SetSize(int windowWidth, int windowHeight);
    /// In rendering pixels; it is scaled along when the screen changes size.
    static void SetSafeArea(const Rect& area);
    static void ResetSafeArea();
    /// The window backend listens here to turn or fill the window when the screen asks; one handler at a time.
    static void SetWindowRequestHandler(std::function<void(const ScreenWindowRequest&)> handler);
};

}  // namespace engine

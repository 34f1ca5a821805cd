#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    /// Screen pixels, origin at the bottom left.
    Vector2 position;
    /// Movement since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// What the pointer, the touches and the keys did, as sampled at the start of the current frame. Button 0 is
/// the primary pointer: the left mouse button, or the first touch on a touch screen. A press and a release
/// that arrive within one frame are spread over two frames, so a poll never misses a short tap.
class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Screen pixels with the origin at the bottom left; z is 0.
    static Vector3 MousePosition();

    /// Touches of this frame, those that ended in it included.
    static int TouchCount();
    /// Throws std::out_of_range for an index outside [0, TouchCount()).
    static Touch GetTouch(int index);
    /// When off, only the first finger down is reported.
    static bool MultiTouchEnabled();
    static void MultiTouchEnabled(bool enabled);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();

    /// The device's orientation: on the desktop the screen's, unless a script or test sets a sensor reading.
    static engine::DeviceOrientation DeviceOrientation();
};

}  // namespace engine

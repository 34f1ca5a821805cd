#pragma once

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "framework/ScreenRotateState.h"
#include "framework/SimpleDeviceOrientation.h"

/// Screen-shape and safe-area queries, and the auto-rotation switch.
class ScreenExtensions {
public:
    /// Long side over short side above 1.7888889: taller than 16:9, which itself is not narrow.
    static bool IsNarrowScreen();
    /// The safe area is shorter than the screen along its long side.
    static bool HasSafeArea();
    static engine::Rect GetSafeArea();
    /// The insets above and below the safe area, in a 1136-high reference; 0 when there is no safe height.
    static int GetSafeAreaTop();
    static int GetSafeAreaBottom();
    /// The host's display has one of the notched phone sizes, in either order.
    static bool IsiPhoneX();
    /// Sets the auto-rotation flags; a screen facing the wrong way is turned first, and one frame later
    /// handed to auto-rotation (a routine on behaviour).
    static void ChangeScreenRotateState(engine::Behaviour& behaviour, ScreenRotateState state);
    /// Unknown and face up or down follow the screen's shape.
    static SimpleDeviceOrientation DeviceOrientationToSimpleDeviceOrientation(
        engine::DeviceOrientation deviceOrientation);
};

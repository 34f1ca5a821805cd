#pragma once

/// Which orientations the screen may turn to.
enum class ScreenRotateState { Free = 0, LandscapeOnly = 1, PortraitOnly = 2 };

#pragma once

/// A device orientation reduced to its shape. "Unkown" is the name content and saved data use.
enum class SimpleDeviceOrientation { Unkown = 0, Portrait = 1, Landscape = 2 };

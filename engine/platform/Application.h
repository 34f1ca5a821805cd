#pragma once

#include <string>

namespace engine {

/// The running application: frame rate, version, quitting, focus and pause. Focus and pause belong to the
/// current engine; the window backend reports them and behaviours hear each change once.
class Application {
public:
    /// Frames per second the window loop keeps to; -1 runs as fast as the platform lets it.
    static int TargetFrameRate();
    static void TargetFrameRate(int fps);

    /// The application's version text: the one set here, else the settings' application version.
    static std::string Version();
    static void Version(std::string version);

    /// Asks the loop to end after the current frame.
    static void Quit();
    static bool QuitRequested();
    static bool IsPlaying() { return true; }

    static bool IsFocused();
    static bool IsPaused();
    /// Raises OnApplicationFocus on every live behaviour when the focus changes.
    static void NotifyFocus(bool focused);
    /// Raises OnApplicationPause on every live behaviour when the pause state changes.
    static void NotifyPause(bool paused);
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>

namespace engine {

class Texture2D;

/// Pictures of the screen.
class ScreenCapture {
public:
    /// Writes a PNG of the screen at the end of the current frame, after everything has been drawn. A relative
    /// path is taken inside the persistent data folder. The file appears whole (written aside, then renamed).
    static void CaptureScreenshot(const std::string& path, int superSize = 1);
    /// The screen as drawn so far in this frame (black with the null backend).
    static std::unique_ptr<Texture2D> CaptureScreenshotAsTexture();
    /// Writes PNG bytes to a file through a temporary file and a rename; false (and a logged error) on failure.
    static bool WritePng(const std::string& path, const Texture2D& texture);
};

}  // namespace engine

/*
 * Reads the screen into a texture and writes it as a PNG, either at once or at the end of the
 * frame. CaptureScreenshot settles the path straight away and queues the rest with the pipeline,
 * which then runs the capture and the write in turn.
 */
#include "engine/render/ScreenCapture.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture.h"

namespace engine {

std::unique_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    const int w = Screen::Width(), h = Screen::Height();
    auto texture = std::make_unique<Texture2D>(w, h, TextureFormat::RGB24, false);
    texture->Name("Screenshot");
    RenderTexture* saved = RenderTexture::Active();
    // With no render texture active, ReadPixels takes the screen. The previous target is put back
    // afterwards, so a capture in the middle of rendering does not redirect later drawing.
    RenderTexture::Active(nullptr);
    texture->ReadPixels(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0, false);
    RenderTexture::Active(saved);
    return texture;
}

bool ScreenCapture::WritePng(const std::string& path, const Texture2D& texture) {
    std::vector<uint8_t> png = texture.EncodeToPNG();
    if (png.empty()) return false;
    std::error_code ec;
    std::filesystem::path target(path);
    // A bare file name such as "shot.png" has no parent, so no folder is made. If making the
    // folder fails, the write below reports the error.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // The explicit length matters, since PNG data contains zero bytes.
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (std::error_code error = FileIO::WriteAllText(path, bytes)) {
        Log::Error("Screen capture: cannot write '" + path + "': " + error.message());
        return false;
    }
    return true;
}

void ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
    if (path.empty()) {
        Log::Error("ScreenCapture.CaptureScreenshot: empty path");
        return;
    }
    if (superSize != 1) Log::Warning("ScreenCapture.CaptureScreenshot: super-sampling is not supported; size 1");
    std::string full = std::filesystem::path(path).is_absolute() ? path : PersistentData::Path() + "/" + path;
    // The path is captured by value because the work runs after this call has returned.
    RenderPipeline::Get().AtEndOfFrame([full] {
        auto texture = CaptureScreenshotAsTexture();
        WritePng(full, *texture);
    });
}

}  // namespace engine

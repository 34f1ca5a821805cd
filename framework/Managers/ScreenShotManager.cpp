/*
 * Takes a screenshot into one file in the persistent data folder and serves that file back as a
 * texture, a sprite or the image of a share. Capture is a routine that spreads the work over
 * several frames and reports by callback, while the other methods work at once on whatever file
 * ImagePath names. That file is the only link between them, so reading or sharing a new shot
 * belongs after the callback has reported true.
 */
#include "framework/Managers/ScreenShotManager.h"

#include <exception>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PersistentData.h"
#include "engine/render/ScreenCapture.h"
#include "engine/task/Waits.h"
#include "foundation/Extensions/Texture2DExtensions.h"
#include "foundation/Extensions/TextureExtensions.h"
#include "framework/Managers/ShareManager.h"

namespace {

const bool kRegistered = engine::TypeBuilder<ScreenShotManager, engine::Behaviour>(ScreenShotManager::kTypeName)
                             .Field("defaultScreenShotTexture", &ScreenShotManager::defaultScreenShotTexture)
                             .Field("shareImageFileName", &ScreenShotManager::shareImageFileName)
                             .Field("captureTimeout", &ScreenShotManager::captureTimeout)
                             .Done();

void Run(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

std::string ScreenShotManager::ImagePath() const { return engine::PersistentData::Path() + "/" + shareImageFileName; }

bool ScreenShotManager::ExistsScreenShot() const { return engine::FileIO::Exists(ImagePath()); }

engine::RoutineHandle ScreenShotManager::CaptureScreenShot(std::function<void()> justBeforeAction,
                                                           std::function<void()> justAfterAction,
                                                           std::function<void(bool)> callback) {
    return engine::Routines::Start(
        *this, Capture(std::move(justBeforeAction), std::move(justAfterAction), std::move(callback)));
}

engine::Routine ScreenShotManager::Capture(std::function<void()> justBeforeAction,
                                           std::function<void()> justAfterAction, std::function<void(bool)> callback) {
    const std::string path = ImagePath();
    // The old image has to go first: the wait below takes the mere existence of the file as proof
    // that the new one was written.
    if (engine::FileIO::Exists(path)) engine::FileIO::Delete(path);
    co_await engine::NextFrame{};
    // Runs before the frame ends, so what it hides or shows is already in the captured image.
    Run(justBeforeAction);
    co_await engine::WaitEndOfFrame{};
    const float deadline = engine::Time::UnscaledTime() + captureTimeout;
    // Gets the bare file name while path carries the folder; the wait works only as long as both
    // lead to the same file.
    engine::ScreenCapture::CaptureScreenshot(shareImageFileName);
    co_await engine::NextFrame{};
    Run(justAfterAction);
    // A named wait: a temporary holding a capture across the suspension is destroyed twice by this compiler.
    const engine::WaitUntil writtenOrLate(
        [&path, deadline] { return engine::FileIO::Exists(path) || engine::Time::UnscaledTime() >= deadline; });
    co_await writtenOrLate;
    // The wait ends for either reason, so the file is looked up once more; one that turns up right
    // at the deadline still counts.
    const bool written = engine::FileIO::Exists(path);
    if (!written) {
        engine::Log::Warning("ScreenShotManager: no screenshot at " + path + " within " +
                             engine::Format("{0}", captureTimeout) + " s");
    }
    if (callback) callback(written);
}

std::shared_ptr<engine::Texture2D> ScreenShotManager::GetTexture() const {
    auto fallback = [this] {
        // The default is an asset: handed out without ownership.
        return std::shared_ptr<engine::Texture2D>(std::shared_ptr<engine::Texture2D>(), defaultScreenShotTexture.Get());
    };
    try {
        engine::FileText file = engine::FileIO::ReadAllText(ImagePath(), engine::FileKind::ContentBinary);
        if (!file) return fallback();
        const std::vector<uint8_t> bytes(file.text.begin(), file.text.end());
        auto texture = std::make_shared<engine::Texture2D>();
        texture->LoadImage(bytes);
        // Bytes that load but give no usable image end here, and the caller gets the default
        // instead of a broken texture.
        if (TextureExtensions::isBogus(engine::Ptr<engine::Texture2D>(texture.get()))) return fallback();
        return texture;
    } catch (const std::exception&) {
        return fallback();
    }
}

std::shared_ptr<engine::Sprite> ScreenShotManager::GetSprite() const {
    std::shared_ptr<engine::Texture2D> texture = GetTexture();
    // Tests the pointer, not the ownership: the unowned default passes, and only an unset default
    // leads to null.
    if (!texture) return nullptr;
    return Texture2DExtensions::ToSprite(std::move(texture));
}

void ScreenShotManager::ShareTwitter(const std::string& message, std::function<void(bool)> callback) {
    // The path is passed on without a check that the image exists, which ExistsScreenShot can tell
    // beforehand.
    if (ShareManager* share = ShareManager::Instance()) share->ShareTwitter(message, ImagePath(), std::move(callback));
}

void ScreenShotManager::ShareFacebook(const std::string& message, std::function<void(bool)> callback) {
    if (ShareManager* share = ShareManager::Instance()) share->ShareFacebook(message, ImagePath(), std::move(callback));
}

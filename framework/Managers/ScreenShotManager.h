#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/task/Routine.h"
#include "foundation/Utilities/SingletonBehaviour.h"

#include <functional>
#include <memory>
#include <string>

/// Captures the screen to a PNG in the persistent data folder, reads it back, and hands it to ShareManager.
class ScreenShotManager : public SingletonBehaviour<ScreenShotManager> {
    ENGINE_TYPE_NAME("ScreenShotManager")

public:
    std::string ImagePath() const;
    bool ExistsScreenShot() const;

    /// Deletes the old file, waits a frame, runs justBeforeAction, captures at the end of that frame, runs
    /// justAfterAction a frame later, and runs callback with true once the file exists, or with false when it
    /// is not there within captureTimeout.
    engine::RoutineHandle CaptureScreenShot(std::function<void()> justBeforeAction,
                                            std::function<void()> justAfterAction, std::function<void(bool)> callback);
    /// The screenshot as a new texture, or defaultScreenShotTexture when it cannot be read.
    std::shared_ptr<engine::Texture2D> GetTexture() const;
    std::shared_ptr<engine::Sprite> GetSprite() const;

    void ShareTwitter(const std::string& message, std::function<void(bool)> callback);
    void ShareFacebook(const std::string& message, std::function<void(bool)> callback);

    engine::Ptr<engine::Texture2D> defaultScreenShotTexture;
    std::string shareImageFileName = "ScreenShot.png";
    /// Unscaled seconds from the capture until the file must be there; the engine writes it within a frame.
    float captureTimeout = 5.0f;

private:
    engine::Routine Capture(std::function<void()> justBeforeAction, std::function<void()> justAfterAction,
                            std::function<void(bool)> callback);
};

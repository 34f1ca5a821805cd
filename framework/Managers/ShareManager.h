#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/Texture.h"
#include "foundation/Utilities/SingletonBehaviour.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

/// Shares an image with a message on Twitter or Facebook through the host activity; the host reports the outcome
/// by the message OnShareManagerResult to the object that carries the manager.
class ShareManager : public SingletonBehaviour<ShareManager> {
    ENGINE_TYPE_NAME("ShareManager")

public:
    /// The host activity class whose instance does the posting.
    static constexpr const char* kWorkerClass = "engine.player.HostActivity";

    /// Writes the texture to TexturePath as PNG first.
    void ShareTwitter(const std::string& message, const engine::Texture2D& texture, std::function<void(bool)> callback);
    void ShareTwitter(const std::string& message, const std::string& path, std::function<void(bool)> callback);
    /// The message is not sent: the service takes none.
    void ShareFacebook(const std::string& message, const engine::Texture2D& texture,
                       std::function<void(bool)> callback);
    void ShareFacebook(const std::string& message, const std::string& path, std::function<void(bool)> callback);

    /// The host's answer: "0" is success, anything else failure. Runs the stored callback, which stays stored.
    void OnShareManagerResult(const std::string& result);

    const std::string& TexturePath() const { return texturePath; }

    void Wake() override;

private:
    void Post(bool twitter, const std::string& message, const std::string& path);
    void CreateChooser(const std::string& message, const std::string& imagePath);
    /// Throws std::runtime_error when the file cannot be written.
    static void SaveTexture(const engine::Texture2D& texture, const std::string& path);

    std::function<void(bool)> callback;
    std::string texturePath;
    std::optional<engine::JavaObject> worker;
};

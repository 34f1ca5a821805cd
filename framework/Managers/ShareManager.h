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

    /// The host's answer: "0" is success, anything else failure. Runs the pending callback once and drops it;
    /// an answer with nothing pending is ignored.
    void OnShareManagerResult(const std::string& result);

    const std::string& TexturePath() const { return texturePath; }
    bool IsWaiting() const { return static_cast<bool>(callback); }

    void Wake() override;
    void Update() override;

    /// Unscaled seconds a share waits for the host's answer before its callback hears failure. Posting takes
    /// the player through the service's own screens, so it is generous.
    float shareTimeout = 300.0f;

private:
    /// Each request gets exactly one answer: a request still waiting when the next one comes hears failure.
    void Begin(std::function<void(bool)> newCallback);
    void Answer(bool succeeded);
    /// Posts with the callback pending; a post that throws drops it and passes the error on.
    void Post(bool twitter, const std::string& message, const std::string& path);
    void CreateChooser(const std::string& message, const std::string& imagePath);
    /// Throws std::runtime_error when the file cannot be written.
    static void SaveTexture(const engine::Texture2D& texture, const std::string& path);

    std::function<void(bool)> callback;
    float answerDeadline = 0.0f;
    std::string texturePath;
    std::optional<engine::JavaObject> worker;
};

#include "framework/Managers/ShareManager.h"

#include <stdexcept>

#include "engine/platform/PersistentData.h"
#include "engine/render/ScreenCapture.h"

namespace {

const bool kRegistered = engine::TypeBuilder<ShareManager, engine::Behaviour>(ShareManager::kTypeName)
                             .Method("OnShareManagerResult", &ShareManager::OnShareManagerResult)
                             .Done();

}  // namespace

void ShareManager::Wake() {
    if (CheckInstance()) return;
    texturePath = engine::PersistentData::Path() + "/SNSTexture.png";
    engine::JavaClass workerClass(kWorkerClass);
    worker.emplace(workerClass.CallStatic<engine::JavaObject>("<init>"));
}

void ShareManager::ShareTwitter(const std::string& message, const engine::Texture2D& texture,
                                std::function<void(bool)> callback) {
    this->callback = std::move(callback);
    SaveTexture(texture, texturePath);
    Post(true, message, texturePath);
}

void ShareManager::ShareTwitter(const std::string& message, const std::string& path,
                                std::function<void(bool)> callback) {
    this->callback = std::move(callback);
    Post(true, message, path);
}

void ShareManager::ShareFacebook(const std::string&, const engine::Texture2D& texture,
                                 std::function<void(bool)> callback) {
    this->callback = std::move(callback);
    SaveTexture(texture, texturePath);
    Post(false, "", texturePath);
}

void ShareManager::ShareFacebook(const std::string&, const std::string& path, std::function<void(bool)> callback) {
    this->callback = std::move(callback);
    Post(false, "", path);
}

void ShareManager::OnShareManagerResult(const std::string& result) {
    if (callback) callback(result == "0");
}

void ShareManager::Post(bool twitter, const std::string& message, const std::string& path) {
    if (!worker) throw std::runtime_error("ShareManager: no host worker (this manager is not the instance)");
    worker->Call<void>("postTwitterOrFacebook", twitter, message, std::string(), path);
}

void ShareManager::CreateChooser(const std::string& message, const std::string& imagePath) {
    if (!worker) throw std::runtime_error("ShareManager: no host worker (this manager is not the instance)");
    worker->Call<void>("createChooser", message, imagePath);
}

void ShareManager::SaveTexture(const engine::Texture2D& texture, const std::string& path) {
    if (!engine::ScreenCapture::WritePng(path, texture)) {
        throw std::runtime_error("ShareManager: the texture could not be written to " + path);
    }
}

/*
 * Passes an image and a message to a Java worker object and holds the caller's callback until the
 * outcome is known. The public share calls go through Begin, which settles an older request and
 * arms the deadline, and then through Post, which calls the worker. After that either
 * OnShareManagerResult or the timeout in Update reaches Answer, which empties callback before
 * running it. One callback and one deadline serve the whole manager, so only one request can wait
 * at a time.
 */
#include "framework/Managers/ShareManager.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PersistentData.h"
#include "engine/render/ScreenCapture.h"

namespace {

const bool kRegistered = engine::TypeBuilder<ShareManager, engine::Behaviour>(ShareManager::kTypeName)
                             .Field("shareTimeout", &ShareManager::shareTimeout)
                             .Method("OnShareManagerResult", &ShareManager::OnShareManagerResult)
                             .Done();

}  // namespace

void ShareManager::Wake() {
    if (CheckInstance()) return;
    // One fixed file, so a later texture share overwrites the image of the one before.
    texturePath = engine::PersistentData::Path() + "/SNSTexture.png";
    engine::JavaClass workerClass(kWorkerClass);
    // JNI reaches a constructor by this special name, so the call yields the new object. On a
    // manager that returned above worker stays empty, which makes Post throw.
    worker.emplace(workerClass.CallStatic<engine::JavaObject>("<init>"));
}

void ShareManager::Update() {
    // A share begun without a callback has nothing to report and does not time out here.
    if (!callback || engine::Time::UnscaledTime() < answerDeadline) return;
    engine::Log::Warning("ShareManager: the host did not answer the share within " +
                         engine::Format("{0}", shareTimeout) + " s; reporting failure");
    Answer(false);
}

void ShareManager::Begin(std::function<void(bool)> newCallback) {
    // A replaced callback may itself start a share; each of those hears failure too.
    while (callback) Answer(false);
    callback = std::move(newCallback);
    // With the default of 300, a share begun at 40 s is given up at 340 s.
    answerDeadline = engine::Time::UnscaledTime() + shareTimeout;
}

void ShareManager::Answer(bool succeeded) {
    // Taken out first: the callback may start the next share.
    std::function<void(bool)> answered = std::exchange(callback, nullptr);
    if (answered) answered(succeeded);
}

void ShareManager::ShareTwitter(const std::string& message, const engine::Texture2D& texture,
                                std::function<void(bool)> callback) {
    // Written before Begin: a failed write throws here and leaves a request already waiting
    // untouched.
    SaveTexture(texture, texturePath);
    Begin(std::move(callback));
    Post(true, message, texturePath);
}

void ShareManager::ShareTwitter(const std::string& message, const std::string& path,
                                std::function<void(bool)> callback) {
    Begin(std::move(callback));
    Post(true, message, path);
}

void ShareManager::ShareFacebook(const std::string&, const engine::Texture2D& texture,
                                 std::function<void(bool)> callback) {
    SaveTexture(texture, texturePath);
    Begin(std::move(callback));
    Post(false, "", texturePath);
}

void ShareManager::ShareFacebook(const std::string&, const std::string& path, std::function<void(bool)> callback) {
    Begin(std::move(callback));
    Post(false, "", path);
}

void ShareManager::OnShareManagerResult(const std::string& result) { Answer(result == "0"); }

void ShareManager::Post(bool twitter, const std::string& message, const std::string& path) {
    try {
        if (!worker) throw std::runtime_error("ShareManager: no host worker (this manager is not the instance)");
        worker->Call<void>("postTwitterOrFacebook", twitter, message, std::string(), path);
    } catch (...) {
        // The caller learns of the failure from the exception; a callback left here would hear it
        // a second time when the deadline passes.
        callback = nullptr;
        throw;
    }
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

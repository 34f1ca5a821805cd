/*
 * Turns scene requests into additive loads, with finished scenes in one list and running loads in
 * another, both inside a shared state block. A request is checked against the finished list, then
 * the running one, and only then starts a load, whose coroutine takes the entry off the running
 * list and, on success, stores the handle and fires the callbacks. Coroutines hold the state
 * weakly across their waits, so they stop there once the loader is gone.
 */
#include "framework/Utility/SceneLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/Utility/ContentTasks.h"

namespace MyLib::Utility {

SceneLoader::SceneLoader() : state_(std::make_shared<State>()) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::LoadSceneAdditive(const ResourceName& sceneName, SceneCallback onComplete) {
    for (auto& [name, handle] : state_->handles) {
        if (name == sceneName) {
            if (onComplete) onComplete(handle);
            return;
        }
    }
    for (auto& pending : state_->pending) {
        if (pending->name == sceneName) {
            if (onComplete) pending->callbacks.push_back(std::move(onComplete));
            return;
        }
    }
    // Shared by the running list and the coroutine, so callbacks added by later requests reach the
    // same load.
    auto pending = std::make_shared<Pending>();
    pending->name = sceneName;
    if (const auto* reference = std::get_if<engine::AssetReference>(&sceneName)) {
        pending->handle = engine::Content::LoadScene(*reference, engine::LoadSceneMode::Additive, true, kPriority);
    } else {
        pending->handle = engine::Content::LoadScene(std::get<std::string>(sceneName), engine::LoadSceneMode::Additive,
                                                     true, kPriority);
    }
    if (onComplete) pending->callbacks.push_back(std::move(onComplete));
    // Listed before the coroutine starts: if its wait ends at once, it must find the entry to
    // erase, or a failed name would stay pending and later requests would join a load that has
    // already ended.
    state_->pending.push_back(pending);
    Arrive(state_, std::move(pending)).Forget("loading the scene " + ResourceNameText(sceneName));
}

engine::Task<void> SceneLoader::Arrive(std::weak_ptr<State> state, std::shared_ptr<Pending> pending) {
    co_await ContentTasks::WhenDone(pending->handle);
    auto s = state.lock();
    if (!s) co_return;
    // Erased before the status check, so a failed name can be requested again with a new load.
    std::erase(s->pending, pending);
    if (pending->handle.Status() != engine::LoadStatus::Succeeded) {
        engine::Log::Error("シーンの読み込みに失敗しました : " + ResourceNameText(pending->name));
        co_return;
    }
    // Stored before the callbacks run, so one that asks for this same name is answered from the
    // handles.
    s->handles.emplace_back(pending->name, pending->handle);
    for (auto& callback : pending->callbacks) callback(pending->handle);
}

void SceneLoader::UnloadAll(std::function<void()> onComplete) { UnloadAsync(std::move(onComplete)).Forget(); }

engine::Task<void> SceneLoader::UnloadAsync(std::function<void()> onComplete) {
    // Taken before the wait, because the loader, and state_ with it, may be gone afterwards.
    std::weak_ptr<State> weak = state_;
    std::vector<engine::SceneHandle> unloading;
    std::vector<engine::Task<bool>> unloads;
    for (auto& [name, handle] : state_->handles) {
        unloading.push_back(handle);
        unloads.push_back(ContentTasks::Unload(handle));
    }
    co_await engine::WhenAll(std::move(unloads));
    auto s = weak.lock();
    if (!s) co_return;
    // Only the handles given up here go: a scene that arrived meanwhile stays stored, so a later call unloads it.
    std::erase_if(s->handles, [&](const auto& stored) {
        return std::find(unloading.begin(), unloading.end(), stored.second) != unloading.end();
    });
    if (onComplete) onComplete();
}

// A scene still loading does not count; one being unloaded counts until the unload has finished.
bool SceneLoader::HasScene(const ResourceName& sceneName) const {
    return std::any_of(state_->handles.begin(), state_->handles.end(),
                       [&](const auto& stored) { return stored.first == sceneName; });
}

int SceneLoader::SceneCount() const { return static_cast<int>(state_->handles.size()); }

}  // namespace MyLib::Utility

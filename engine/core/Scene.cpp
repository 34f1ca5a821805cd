/*
 * Owns the loaded scenes and takes them down in order. SceneManager holds ordinary scenes in one
 * list and the keep-across-loads scene apart, so listing, name search and unloading pass that one
 * by, while handle lookup and root walks include it. Unloading has the current Engine destroy the
 * roots, then tells listeners, and only then frees the scene.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() = default;

Scene& SceneManager::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
    Scene& s = *scenes_.back();
    // The first scene made becomes active; later ones leave a set active scene alone.
    if (!active_) active_ = &s;
    return s;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_ || scene == keep_.get()) return false;
    active_ = scene;
    return true;
}

Scene& SceneManager::KeepScene() {
    if (!keep_) keep_ = std::make_unique<Scene>("DontDestroyOnLoad", nextHandle_++);
    return *keep_;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

Scene* SceneManager::FindByName(const std::string& name) const {
    for (auto& s : scenes_) {
        if (s->name_ == name) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::FindByHandle(int handle) const {
    for (auto& s : scenes_) {
        if (s->handle_ == handle) return s.get();
    }
    if (keep_ && keep_->handle_ == handle) return keep_.get();
    return nullptr;
}

void SceneManager::Unload(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    scene->loaded_ = false;
    Engine& engine = Engine::Current();
    {
        // The guard makes this an engine walk: an object destroyed here keeps its memory at least
        // until the block closes, so a callback still running on it does not dangle.
        Engine::WalkGuard guard(engine);
        // Roots may be destroyed by callbacks of other roots: take them one at a time from the back.
        while (!scene->roots_.empty()) engine.DestroyNow(scene->roots_.back().get());
    }
    sceneUnloaded.Invoke(*scene);
    // Keeps the scene's memory until the function returns, after a new active scene has been
    // chosen.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(std::find(scenes_.begin(), scenes_.end(), nullptr));
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    engine.MarkBehavioursDirty();
}

void SceneManager::UnloadAll() {
    // Works on a copy, since Unload erases from scenes_.
    std::vector<Scene*> all = LoadedScenes();
    for (Scene* s : all) Unload(s);
}

void SceneManager::ForEachRoot(const std::function<void(SceneObject&)>& fn) const {
    // Handles are gathered before the first call, so fn may create or destroy roots: one destroyed
    // meanwhile reads null and is skipped, and one created meanwhile is not visited.
    std::vector<Ptr<SceneObject>> roots;
    if (keep_) {
        for (auto& r : keep_->roots_) roots.emplace_back(r.get());
    }
    for (auto& s : scenes_) {
        for (auto& r : s->roots_) roots.emplace_back(r.get());
    }
    for (auto& r : roots) {
        if (r) fn(*r);
    }
}

}  // namespace engine

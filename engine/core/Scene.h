#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// A set of root scene objects. Scenes are owned by the scene manager.
class Scene {
public:
    Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    /// Unique per loaded scene; 0 is never used.
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    SceneObject* Root(int index) const { return roots_.at(index).get(); }
    std::vector<SceneObject*> RootObjects() const;
    /// Content the scene came from (its catalog address), if any.
    const std::string& Address() const { return address_; }
    void Address(std::string address) { address_ = std::move(address); }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;
    std::string name_;
    std::string address_;
    int handle_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

/// Loaded scenes: the active one, the keep-across-loads one, creation and unloading.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    Scene& CreateScene(const std::string& name);
    Scene* ActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    /// Where objects kept across scene loads live; created on first use.
    Scene& KeepScene();
    Scene* KeepSceneIfAny() const { return keep_.get(); }
    /// The loaded scenes in load order, without the keep-across-loads scene.
    std::vector<Scene*> LoadedScenes() const;
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene* FindByName(const std::string& name) const;
    Scene* FindByHandle(int handle) const;
    /// Destroys every object of the scene at once and drops it. The active scene moves to the first other one.
    void Unload(Scene* scene);
    /// Unloads every loaded scene but the keep-across-loads one.
    void UnloadAll();
    /// Walks every root object of all scenes, the keep-across-loads scene first.
    void ForEachRoot(const std::function<void(SceneObject&)>& fn) const;

    /// Raised once a scene's objects are gone, before the scene itself goes (content loads use it).
    Event<Scene&> sceneUnloaded;

private:
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keep_;
    Scene* active_ = nullptr;
    int nextHandle_ = 1;
};

}  // namespace engine

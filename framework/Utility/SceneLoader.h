#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/content/Content.h"
#include "engine/task/Task.h"
#include "foundation/Extensions/ActionExtensions.h"
#include "foundation/Utility/SingletonBase.h"
#include "framework/Utility/ResourceName.h"

namespace MyLib::Utility {

/// Loads scenes additively by address, keeps one load handle per scene name, and unloads them all together.
/// A name asked for again while its load is running joins that load. Destroying the loader leaves its scenes
/// loaded and calls nothing back.
class SceneLoader : public SingletonBase<SceneLoader> {
public:
    using SceneCallback = std::function<void(const engine::SceneHandle&)>;

    static constexpr int kPriority = 100;

    SceneLoader();
    ~SceneLoader() override;
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    /// A scene loaded before calls back at once with its handle; otherwise it loads additively and calls back
    /// when it has arrived. A failed load is logged and calls nothing back.
    void LoadSceneAdditive(const ResourceName& sceneName, SceneCallback onComplete = {});
    /// Unloads every stored scene, forgets their handles, then calls back.
    void UnloadAll(std::function<void()> onComplete = ActionExtensions::EmptyAction);
    engine::Task<void> UnloadAsync(std::function<void()> onComplete = ActionExtensions::EmptyAction);

    /// Whether a loaded scene's handle is stored under the name.
    bool HasScene(const ResourceName& sceneName) const;
    int SceneCount() const;

private:
    struct Pending {
        ResourceName name;
        engine::SceneHandle handle;
        std::vector<SceneCallback> callbacks;
    };
    struct State {
        std::vector<std::pair<ResourceName, engine::SceneHandle>> handles;
        std::vector<std::shared_ptr<Pending>> pending;
    };

    static engine::Task<void> Arrive(std::weak_ptr<State> state, std::shared_ptr<Pending> pending);

    std::shared_ptr<State> state_;
};

}  // namespace MyLib::Utility

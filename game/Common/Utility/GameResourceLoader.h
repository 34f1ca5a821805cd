#pragma once

#include "engine/content/Content.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/Extensions/ActionExtensions.h"
#include "framework/Utility/LoadResourceInfo.h"
#include "framework/Utility/ResourceLoader.h"
#include "framework/Utility/SceneLoader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Project::Game::Stage {
class StageManager;
}

namespace Project::Common {

class StageMasterData;

/// Turns the saved stage number into a stage on screen: loads master data, the progress record and the stage's
/// template, instantiates it, and preloads the next stage's template at the goal. It sits on the persistent
/// root, so its asset cache (and a preloaded template) survives the reload of the game scene.
class GameResourceLoader : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Common.GameResourceLoader")

public:
    enum class NextLoadState { None = 0, Loading = 1, Complete = 2 };

    GameResourceLoader();
    ~GameResourceLoader() override;

    /// Master data, then the progress record, then the current stage (LoadResources), then onComplete.
    /// A stage that cannot be loaded is logged and onComplete does not run.
    void Load(std::function<void()> onComplete = ActionExtensions::EmptyAction);
    /// Loads and instantiates the current stage, releasing every other cached asset.
    void LoadResources(std::function<void()> onComplete = ActionExtensions::EmptyAction);

    /// The address of the stage number's template; stage numbers repeat through the stage list. Sets StageId.
    /// Throws std::runtime_error when the list is not loaded, is empty, or lacks the computed id.
    std::string GetStageTemplateName(std::int64_t stage);
    /// The content address of the stage list, and of a stage record's template.
    static const std::string& StageListAddress();
    static std::string StageTemplateAddress(const StageMasterData& stage);

    /// Starts loading the next stage number's template. A lookup that fails is logged and leaves nothing
    /// loading, so a wait for the preload does not hang.
    void PreloadNextStage();
    /// Calls back in an update phase from the next frame on, once no preload is in progress. Nothing is called
    /// once this object is destroyed.
    void WaitPreloadNextStage(std::function<void()> onComplete = ActionExtensions::EmptyAction);

    /// Unloads every scene added through AddScene, then calls back.
    void Unload(std::function<void()> onComplete = ActionExtensions::EmptyAction);
    void LoadScenes(const std::function<void()>& onComplete = {});
    void AddScene(const std::string& sceneName, MyLib::Utility::SceneLoader::SceneCallback onComplete = {});

    /// The id of the stage record last looked up.
    int StageId() const { return stageId_; }
    /// The stage instantiated by the last load.
    Project::Game::Stage::StageManager* Stage() const;
    /// Why the current level's stage could not be loaded; empty while it loads or once it has.
    const std::string& StageError() const { return stageError_; }
    NextLoadState NextStageLoadState() const { return _nextStageLoadState; }
    /// This loader's own asset cache.
    MyLib::Utility::ResourceLoader& Resources() const { return *_resourceLoader; }

private:
    void FailStage(const std::string& error);
    void OnStageTemplateLoaded(const std::vector<MyLib::Utility::LoadResourceInfo>& list, int id,
                               const std::function<void()>& onComplete);

    std::unique_ptr<MyLib::Utility::ResourceLoader> _resourceLoader;
    std::unique_ptr<MyLib::Utility::SceneLoader> _sceneLoader;
    int stageId_ = 0;
    std::string stageError_;
    engine::Ptr<Project::Game::Stage::StageManager> stage_;
    NextLoadState _nextStageLoadState = NextLoadState::None;
};

}  // namespace Project::Common

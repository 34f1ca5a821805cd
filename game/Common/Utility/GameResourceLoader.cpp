/*
 * Brings up the stage for the saved progress in a chain of callbacks: Load reads master data and
 * the progress record, LoadResources turns the stage number into a template address, and
 * OnStageTemplateLoaded creates the instance and trims the cache. A record or stage that fails
 * goes to FailStage, and the caller's callback is then not run. PreloadNextStage fills the same
 * cache early, and WaitPreloadNextStage polls its state until it is no longer Loading. Stage
 * lookups need the master data, so Load has to come before a first LoadResources or preload.
 */
#include "game/Common/Utility/GameResourceLoader.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Waits.h"
#include "framework/Managers/NobriStorageManager.h"
#include "game/Common/Director.h"
#include "game/Game/Stage/StageManager.h"

#include <stdexcept>
#include <utility>

namespace Project::Common {
namespace {

using MyLib::Utility::LoadResourceInfo;
using MyLib::Utility::ResourceType;

const bool kRegistered =
    engine::TypeBuilder<GameResourceLoader, engine::Behaviour>("Project.Common.GameResourceLoader").Done();

const std::string kStageListAddress = std::string("MasterData/") + StageMasterFile::FileName + ".asset";

// Destruction is deferred to the frame's end; a loader asked to go calls nothing back from then on.
bool Gone(const engine::Ptr<GameResourceLoader>& loader) { return !loader || loader->IsDestroying(); }

// Throws instead of returning null, so callers chain on the result unchecked; where the call sits
// inside a try block, a lost director becomes a logged error.
Director& RequireDirector() {
    Director* director = Director::Instance();
    if (!director) throw std::logic_error("The game's data needs a Project.Common.Director on the persistent root");
    return *director;
}

engine::Task<void> WaitWhileLoading(engine::Ptr<GameResourceLoader> self, engine::CancellationToken token,
                                    std::function<void()> onComplete) {
    using State = GameResourceLoader::NextLoadState;
    // Named waits: GCC mis-destroys temporaries with captures inside co_await expressions.
    // The first check is a frame later, so a finished preload still lets the caller's frame end first.
    engine::LoopWait nextFrame = engine::Yield(engine::LoopTiming::Update, token);
    co_await nextFrame;
    // A destroyed loader also ends the wait, since its state could not be read any more; the test
    // after the wait then skips the callback.
    engine::WaitUntil done([self] { return Gone(self) || self->NextStageLoadState() != State::Loading; },
                           engine::LoopTiming::Update, token);
    co_await done;
    if (Gone(self)) co_return;
    onComplete();
}

}  // namespace

GameResourceLoader::GameResourceLoader()
    : _resourceLoader(std::make_unique<MyLib::Utility::ResourceLoader>()),
      _sceneLoader(std::make_unique<MyLib::Utility::SceneLoader>()) {}

GameResourceLoader::~GameResourceLoader() = default;

Project::Game::Stage::StageManager* GameResourceLoader::Stage() const { return stage_.Get(); }

void GameResourceLoader::Load(std::function<void()> onComplete) {
    engine::Ptr<GameResourceLoader> self(this);
    RequireDirector().MasterData().LoadAll([self, onComplete = std::move(onComplete)] {
        if (Gone(self)) return;
        // Loaded here, ahead of LoadResources, so that a bad record becomes StageError instead of
        // an exception leaving the callback.
        try {
            RequireDirector().SaveData().Game().Load();
        } catch (const std::exception& e) {
            self->FailStage("The progress record in " + NobriStorageManager::ToPath(NobriStorageFilename::Main_Data) +
                            " could not be loaded: " + e.what());
            return;
        }
        self->LoadResources(onComplete);
    });
}

void GameResourceLoader::LoadResources(std::function<void()> onComplete) {
    _nextStageLoadState = NextLoadState::None;
    // Load returns the record held since the first level, so this reads storage once per process.
    stageError_.clear();
    const int stage = RequireDirector().SaveData().Game().Load().Stage();
    std::string address;
    try {
        address = GetStageTemplateName(stage);
    } catch (const std::exception& e) {
        FailStage(e.what());
        return;
    }
    std::vector<LoadResourceInfo> list{{address, ResourceType::Template}};
    // Each successful lookup overwrites stageId_, so a preload begun before the callback runs
    // would otherwise hand the wrong id to OnLoaded.
    const int id = stageId_;
    engine::Ptr<GameResourceLoader> self(this);
    _resourceLoader->Load(list, [self, list, id, onComplete = std::move(onComplete)] {
        if (!Gone(self)) self->OnStageTemplateLoaded(list, id, onComplete);
    });
}

void GameResourceLoader::FailStage(const std::string& error) {
    stageError_ = error;
    engine::Log::Error(error);
}

void GameResourceLoader::OnStageTemplateLoaded(const std::vector<LoadResourceInfo>& list, int id,
                                               const std::function<void()>& onComplete) {
    const std::string& address = MyLib::Utility::ResourceNameText(list.front().Name());
    // A failed load shows up here as a null template.
    engine::Template* stageTemplate = _resourceLoader->GetTemplate(address);
    if (!stageTemplate) {
        FailStage("The stage template \"" + address + "\" could not be loaded");
        // Drops the failed entry too, so that a later level loads the address afresh.
        _resourceLoader->Unload({});
        return;
    }
    engine::SceneObject* instance = engine::Instantiate(stageTemplate);
    auto* stage = instance ? instance->GetComponent<Project::Game::Stage::StageManager>() : nullptr;
    if (!stage) {
        FailStage("The stage template \"" + address + "\" has no Project.Game.Stage.StageManager at its root");
        if (instance) engine::Destroy(instance);
        _resourceLoader->Unload({});
        return;
    }
    // Set before OnLoaded, so Stage() already returns the new stage while that call runs.
    stage_.Reset(stage);
    stage->OnLoaded(id);
    // The list names what to keep, not what to drop: the current template stays cached and the
    // rest is released. Coming after the load, it lets a template preloaded under the same address
    // be reused.
    _resourceLoader->Unload(list);
    onComplete();
}

const std::string& GameResourceLoader::StageListAddress() { return kStageListAddress; }

std::string GameResourceLoader::StageTemplateAddress(const StageMasterData& stage) {
    return "Stages/" + stage.TemplateName() + ".prefab";
}

// Maps a stage number from 1 upwards onto the ids 1 to count: with 3 stages, stage 3 gives (3 - 1)
// % 3 + 1 = 3 and stage 4 gives (4 - 1) % 3 + 1 = 1. The ids in the list therefore have to run
// from 1 without gaps, or some stage numbers end in the last throw.
std::string GameResourceLoader::GetStageTemplateName(std::int64_t stage) {
    const StageMasterFile* stages = RequireDirector().MasterData().Stage();
    if (!stages) throw std::runtime_error("The stage list \"" + kStageListAddress + "\" is not loaded");
    const std::int64_t count = stages->DataCount();
    // Tested before the remainder, which would divide by zero.
    if (count == 0) throw std::runtime_error("The stage list \"" + kStageListAddress + "\" has no stages");
    // The remainder keeps the dividend's sign, as stage numbers start at 1.
    const int id = static_cast<int>((stage - 1) % count + 1);
    const StageMasterData* record = stages->GetData(id);
    if (!record) {
        throw std::runtime_error("The stage list \"" + kStageListAddress + "\" has no stage with id " +
                                 std::to_string(id) + " (stage " + std::to_string(stage) + ")");
    }
    // Set only after the record is found, so a failed lookup leaves the previous id.
    stageId_ = record->Id();
    return StageTemplateAddress(*record);
}

void GameResourceLoader::PreloadNextStage() {
    std::string address;
    try {
        // Not capped: at the last stage this looks one past it, while the next level loads the capped stage.
        const std::int64_t next = std::int64_t{RequireDirector().SaveData().Game().Load().Stage()} + 1;
        address = GetStageTemplateName(next);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The next stage cannot be preloaded: ") + e.what());
        return;
    }
    // Set before the request: if the callback ran inside LoadTemplate, a later assignment would
    // turn Complete back into Loading and a wait would not end.
    _nextStageLoadState = NextLoadState::Loading;
    engine::Ptr<GameResourceLoader> self(this);
    // The template argument is ignored: Complete means the attempt ended, not that it succeeded,
    // and a failure is met when the level itself loads.
    _resourceLoader->LoadTemplate(address, [self](engine::Template*) {
        if (self) self->_nextStageLoadState = NextLoadState::Complete;
    });
}

// Starts a detached coroutine whose token is bound to this loader, so the wait is tied to the
// loader's lifetime and not to the caller's.
void GameResourceLoader::WaitPreloadNextStage(std::function<void()> onComplete) {
    WaitWhileLoading(engine::Ptr<GameResourceLoader>(this), engine::CancellationToken::BoundTo(*this),
                     std::move(onComplete))
        .Forget();
}

void GameResourceLoader::Unload(std::function<void()> onComplete) { _sceneLoader->UnloadAll(std::move(onComplete)); }

void GameResourceLoader::LoadScenes(const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
}

void GameResourceLoader::AddScene(const std::string& sceneName, MyLib::Utility::SceneLoader::SceneCallback onComplete) {
    _sceneLoader->LoadSceneAdditive(sceneName, std::move(onComplete));
}

}  // namespace Project::Common

#include "game/Game/GameManager.h"

#include "engine/content/Content.h"
#include "game/Common/CommonDefine.h"
#include "game/Game/CameraController.h"
#include "game/Game/GameEffectManager.h"
#include "game/Game/GameSoundManager.h"
#include "game/Game/Stage/StageManager.h"
#include "game/Game/UI/UiManager.h"
#include "game/Game/Unit/UnitManager.h"

namespace Project::Game {
namespace {

const bool kRegistered = engine::TypeBuilder<GameManager, engine::Behaviour>("Project.Game.GameManager")
                             .Field("_cameraController", &GameManager::_cameraController)
                             .Field("_effect", &GameManager::_effect)
                             .Field("_sound", &GameManager::_sound)
                             .Field("_ui", &GameManager::_ui)
                             .Field("_unit", &GameManager::_unit)
                             .Done();

}  // namespace

void GameManager::Stage(Project::Game::Stage::StageManager* stage) { stage_.Reset(stage); }

void GameManager::GameOver() {
    // A goal while waiting for the SDK, or a second goal, shows no result.
    if (state_ != GameState::Play) return;
    state_ = GameState::Result;
    if (Project::Game::Stage::StageManager* stage = Stage()) stage->OnGoal();
    if (GameSoundManager* sound = Sound()) sound->PlaySe(GameSe::ResultSuccess, true);
}

void GameManager::LoadScene() {
    engine::Content::LoadScene(std::string(Common::CommonDefine::GameSceneName), engine::LoadSceneMode::Single, true,
                               100);
}

}  // namespace Project::Game

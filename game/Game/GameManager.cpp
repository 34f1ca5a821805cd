#include "game/Game/GameManager.h"

#include "engine/content/Content.h"
#include "game/Common/CommonDefine.h"
#include "game/Game/CameraController.h"
#include "game/Game/GameEffectManager.h"
#include "game/Game/GameSoundManager.h"
#include "game/Game/Stage/StageManager.h"

namespace Project::Game {
namespace {

const bool kRegistered = engine::TypeBuilder<GameManager, engine::Behaviour>("Project.Game.GameManager")
                             .Field("_cameraController", &GameManager::_cameraController)
                             .Field("_effect", &GameManager::_effect)
                             .Field("_sound", &GameManager::_sound)
                             .Done();

}  // namespace

void GameManager::Stage(Project::Game::Stage::StageManager* stage) { stage_.Reset(stage); }

void GameManager::LoadScene() {
    engine::Content::LoadScene(std::string(Common::CommonDefine::GameSceneName), engine::LoadSceneMode::Single, true,
                               100);
}

}  // namespace Project::Game

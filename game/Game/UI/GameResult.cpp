/*
 * Keeps the result panel hidden from Init until Open, then passes a press of OK to the game
 * manager.
 */
#include "game/Game/UI/GameResult.h"

#include "engine/core/SceneObject.h"
#include "framework/UI/Button/AnimationButton.h"
#include "game/Game/GameManager.h"

namespace Project::Game::UI {
namespace {

const bool kRegistered = engine::TypeBuilder<GameResult, engine::Behaviour>("Project.Game.UI.GameResult")
                             .Field("_okButton", &GameResult::_okButton)
                             .Done();

}  // namespace

void GameResult::Init() {
    GetSceneObject()->SetActive(false);
    // The handler holds this panel by plain pointer, so it must not run after the panel is
    // destroyed.
    if (MyLib::UI::AnimationButton* ok = _okButton.Get()) ok->Init([this] { OnClickOkButton(); }, false);
}

void GameResult::Open() { GetSceneObject()->SetActive(true); }

void GameResult::OnClickOkButton() {
    if (GameManager* game = GameManager::Instance()) game->NextStage();
}

}  // namespace Project::Game::UI

#include "game/Game/UI/UiManager.h"

#include "framework/UI/InputPanel.h"

namespace Project::Game::UI {
namespace {

const bool kRegistered = engine::TypeBuilder<UiManager, engine::Behaviour>("Project.Game.UI.UiManager")
                             .Field("_inputPanel", &UiManager::_inputPanel)
                             .Done();

}  // namespace
}  // namespace Project::Game::UI

#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace MyLib::UI {
class AnimationButton;
}  // namespace MyLib::UI

namespace Project::Game::UI {

/// The panel shown when a level is won; its OK button moves on to the next stage.
class GameResult : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.UI.GameResult")

public:
    /// Hides the panel and wires the OK button (followed by the common click action).
    void Init();
    void Open();
    void OnClickOkButton();

    engine::Ptr<MyLib::UI::AnimationButton> _okButton;
};

}  // namespace Project::Game::UI

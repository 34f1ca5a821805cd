#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace MyLib::UI {
class InputPanel;
}  // namespace MyLib::UI

namespace Project::Game::UI {

/// The game screen of the scene "Main"; for now it only holds the touch area for drawing.
class UiManager : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.UI.UiManager")

public:
    MyLib::UI::InputPanel* InputPanel() const { return _inputPanel.Get(); }

    engine::Ptr<MyLib::UI::InputPanel> _inputPanel;
};

}  // namespace Project::Game::UI

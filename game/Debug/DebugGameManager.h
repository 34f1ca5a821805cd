#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

namespace MyLib::Debug {
class DebugUiInputField;
}

namespace Project::Game {

/// Holds the debug panel's elements for debug builds of the scene; the game itself gives it nothing to do.
class DebugGameManager : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.DebugGameManager")

public:
    engine::Ptr<engine::SceneObject> _debugUiParent;
    engine::Ptr<engine::Button> _openSaveDataEditButton;
    engine::Ptr<engine::Button> _openDebugButton;
    engine::Ptr<engine::Button> _gameSpeedButton;
    engine::Ptr<engine::Text> _gameSpeedText;
    engine::Ptr<engine::Button> _restartButton;
    engine::Ptr<engine::SceneObject> _saveDataWindow;
    engine::Ptr<engine::Button> _closeSaveDataButton;
    engine::Ptr<engine::Button> _removeSaveDataButton;
    engine::Ptr<MyLib::Debug::DebugUiInputField> _saveStageInputField;
    engine::Ptr<engine::SceneObject> _debugWindow;
    engine::Ptr<engine::Button> _closeDebugButton;
    engine::Ptr<engine::Toggle> _noAdVideoToggle;
};

}  // namespace Project::Game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/Utilities/SingletonBehaviour.h"
#include "game/Game/GameState.h"

namespace Project::Game {

class CameraController;
class GameEffectManager;
class GameSoundManager;

namespace Stage {
class StageManager;
}  // namespace Stage

namespace UI {
class UiManager;
}  // namespace UI

namespace Unit {
class UnitManager;
}  // namespace Unit

/// The scene "Main"'s single instance through which the game's parts reach the stage of this level, the
/// camera rig and the effect front.
class GameManager : public SingletonBehaviour<GameManager> {
    ENGINE_TYPE_NAME("Project.Game.GameManager")

public:
    Project::Game::CameraController* CameraController() const { return _cameraController.Get(); }
    GameEffectManager* Effect() const { return _effect.Get(); }
    GameSoundManager* Sound() const { return _sound.Get(); }
    UI::UiManager* Ui() const { return _ui.Get(); }
    Project::Game::Unit::UnitManager* Unit() const { return _unit.Get(); }
    GameState State() const { return state_; }
    void State(GameState value) { state_ = value; }
    /// The instantiated stage of this level.
    Project::Game::Stage::StageManager* Stage() const { return stage_.Get(); }
    void Stage(Project::Game::Stage::StageManager* stage);

    /// The boss reached the goal: while playing, the level turns to its result, the goal point hides and the
    /// success sound plays; in any other state nothing happens.
    void GameOver();

    /// Loads the game scene "Main" again, replacing every scene.
    static void LoadScene();

    engine::Ptr<Project::Game::CameraController> _cameraController;
    engine::Ptr<GameEffectManager> _effect;
    engine::Ptr<GameSoundManager> _sound;
    engine::Ptr<UI::UiManager> _ui;
    engine::Ptr<Project::Game::Unit::UnitManager> _unit;

private:
    engine::Ptr<Project::Game::Stage::StageManager> stage_;
    GameState state_ = GameState::Wait;
};

}  // namespace Project::Game

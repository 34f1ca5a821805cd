#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/Utilities/SingletonBehaviour.h"

namespace Project::Game {

class CameraController;
class GameEffectManager;
class GameSoundManager;

namespace Stage {
class StageManager;
}  // namespace Stage

/// The scene "Main"'s single instance through which the game's parts reach the stage of this level, the
/// camera rig and the effect front.
class GameManager : public SingletonBehaviour<GameManager> {
    ENGINE_TYPE_NAME("Project.Game.GameManager")

public:
    Project::Game::CameraController* CameraController() const { return _cameraController.Get(); }
    GameEffectManager* Effect() const { return _effect.Get(); }
    GameSoundManager* Sound() const { return _sound.Get(); }
    /// The instantiated stage of this level.
    Project::Game::Stage::StageManager* Stage() const { return stage_.Get(); }
    void Stage(Project::Game::Stage::StageManager* stage);

    /// Loads the game scene "Main" again, replacing every scene.
    static void LoadScene();

    engine::Ptr<Project::Game::CameraController> _cameraController;
    engine::Ptr<GameEffectManager> _effect;
    engine::Ptr<GameSoundManager> _sound;

private:
    engine::Ptr<Project::Game::Stage::StageManager> stage_;
};

}  // namespace Project::Game

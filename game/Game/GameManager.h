#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/Utilities/SingletonBehaviour.h"
#include "game/Game/GameState.h"

namespace engine {
class EventSystem;
}  // namespace engine

namespace MyLib::UI {
class AnimationButton;
}  // namespace MyLib::UI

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

/// Runs one level of the scene "Main" from loading to the result, then saves the advanced stage and reloads
/// the scene for the next level.
class GameManager : public SingletonBehaviour<GameManager> {
    ENGINE_TYPE_NAME("Project.Game.GameManager")

public:
    Project::Game::CameraController* CameraController() const { return _cameraController.Get(); }
    GameEffectManager* Effect() const { return _effect.Get(); }
    GameSoundManager* Sound() const { return _sound.Get(); }
    UI::UiManager* Ui() const { return _ui.Get(); }
    Project::Game::Unit::UnitManager* Unit() const { return _unit.Get(); }
    static constexpr float FadeInDuration = 0.2f;

    void Wake() override;
    void Update() override;
    void PhysicsStep() override;
    void OnDestroy() override;

    /// The end of the load chain: sets the level up and waits for the publisher's SDK.
    void Initialize();
    /// Starts play once the SDK is ready, else waits for its ready listener.
    void OnReady();
    void OnSdkReady() { OnReady(); }
    void OnClickCommonAction(MyLib::UI::AnimationButton& button);

    /// The result panel's OK: saves the next stage and reloads the scene once its template is preloaded.
    void NextStage();

    /// True from the end of Initialize until LoadScene: gates the input poll and the unit steps.
    static bool IsInit() { return _isInit; }

    engine::EventSystem* EventSystem() const { return eventSystem_.Get(); }
    void EventSystem(engine::EventSystem* eventSystem);
    GameState State() const { return state_; }
    void State(GameState value) { state_ = value; }
    /// The instantiated stage of this level.
    Project::Game::Stage::StageManager* Stage() const { return stage_.Get(); }
    void Stage(Project::Game::Stage::StageManager* stage);

    /// The boss reached the goal: while playing, the level turns to its result, the goal point hides and the
    /// success sound plays. While waiting for the SDK the goal is kept and the result follows once play
    /// starts, unless the stage is reset before; after the result nothing happens.
    void GameOver();
    /// The stage was reset: a goal kept while waiting for the SDK no longer stands.
    void ForgetKeptGoal() { goalWhileWaiting_ = false; }

    /// Stops the work of this level and all sounds, unloads the added scenes and loads "Main" again, replacing
    /// every scene.
    static void LoadScene();

    engine::Ptr<Project::Game::CameraController> _cameraController;
    engine::Ptr<GameEffectManager> _effect;
    engine::Ptr<GameSoundManager> _sound;
    engine::Ptr<UI::UiManager> _ui;
    engine::Ptr<Project::Game::Unit::UnitManager> _unit;

private:
    static inline bool _isInit = false;

    engine::Ptr<engine::EventSystem> eventSystem_;
    engine::Ptr<Project::Game::Stage::StageManager> stage_;
    GameState state_ = GameState::Wait;
    bool goalWhileWaiting_ = false;
};

}  // namespace Project::Game

#pragma once

#include <functional>
#include <memory>

#include "engine/core/TypeRegistry.h"
#include "game/Game/Unit/PlayerParameter.h"
#include "game/Game/Unit/PlayerUnitType.h"
#include "game/Game/Unit/UnitBase.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace MyLib::Utility {
class SimpleTimer;
}  // namespace MyLib::Utility

namespace Project::Game::Draw {
class DrawStartPoint;
}  // namespace Project::Game::Draw

namespace Project::Game::Unit {

/// A prisoner: the boss, whose arrival at the goal wins the level, or a minion. Owns the start marker a stroke
/// begins at, takes the drawn path, and reacts to touching other units, items and the goal.
class PlayerUnit : public UnitBase {
    ENGINE_TYPE_NAME("Project.Game.Unit.PlayerUnit")

public:
    using GoalCallback = std::function<void(PlayerUnit&)>;

    static constexpr float StrikeDuration = 0.8f;
    /// Time into a strike at which the officer is hit.
    static constexpr float StrikeHitDuration = 0.1f;

    PlayerUnit();
    ~PlayerUnit() override;

    PlayerUnitType Type() const { return _type; }
    /// A minion only counts as one on a stage with more than one prisoner; a lone prisoner plays the boss.
    bool IsMinion() const;
    bool IsBossIcon() const;
    bool IsFailed() const { return State() == UnitState::Found; }
    bool HasIronPipe() const;
    Draw::DrawStartPoint* DrawStartPoint() const { return _drawStartPoint.Get(); }

    using UnitBase::Initialize;
    void Initialize(Draw::DrawStartPoint* baseDrawStartPoint, GoalCallback onGoal);
    void Reset() override;
    void StartDraw();
    void EndDraw(PathManager* pathManager);
    void SetItemIronPipe(bool value);
    void Goal() override;
    void Found(UnitBase& unit) override;
    void Grab(UnitBase& unit) override;
    void Strike(UnitBase& unit) override;

    void OnContactEnter(const engine::Contact& contact) override;
    void OnTriggerEnter(engine::Collider& other) override;

    PlayerUnitType _type = PlayerUnitType::Boss;
    engine::Ptr<engine::SceneObject> _terribleIcon;
    engine::Ptr<engine::SceneObject> _bossIcon;
    engine::Ptr<engine::SceneObject> _itemIronPipe;

private:
    void SetCameraTarget();

    engine::Ptr<PlayerParameter> _playerParameter;
    engine::Ptr<Draw::DrawStartPoint> _drawStartPoint;
    std::unique_ptr<MyLib::Utility::SimpleTimer> _strikeTimer;
    GoalCallback _onGoal;
};

}  // namespace Project::Game::Unit

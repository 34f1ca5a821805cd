#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"

namespace Project::Game::Draw {
class DrawManager;
class DrawStartPoint;
}  // namespace Project::Game::Draw

namespace Project::Game::Unit {

class PlayerUnit;
class RivalUnit;

/// Joins touch input, drawing and units into the play of one level: a press on a prisoner's marker resets the
/// stage and opens a stroke, the release starts every unit, a tap after a lost level resets for a retry, and
/// the boss at the goal runs the winning sequence.
class UnitManager : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.Unit.UnitManager")

public:
    /// Seconds of the camera blend to the goal view.
    static constexpr float GoalCameraDuration = 0.3f;

    /// The current stage's units, in stage order; empty without a stage.
    std::vector<PlayerUnit*> PlayerUnits() const;
    std::vector<RivalUnit*> RivalUnits() const;
    /// The boss: the first prisoner that is not a minion; null before Init or on a stage without one.
    PlayerUnit* MainPlayerUnit() const { return _mainPlayerUnit.Get(); }
    bool IsTapping() const { return _isTapping; }

    void Init();
    void UpdateMain();
    /// Prisoners first, so they have moved before the police search.
    void UpdatePhysics();
    void OnInputDown(const engine::Vector2& screenPoint);
    void OnInputDrag(const engine::Vector2& screenPoint);
    void OnInputUp(const engine::Vector2& screenPoint);
    /// Every unit back on its start pose and the stage's items back in place.
    void Reset();
    void Goal(PlayerUnit& goalUnit);
    /// The level is lost: the boss was seen or stopped short.
    bool CheckFailed() const;

    engine::Ptr<Draw::DrawManager> _draw;
    engine::Ptr<Draw::DrawStartPoint> _baseDrawStartPoint;

private:
    engine::Ptr<PlayerUnit> _mainPlayerUnit;
    bool _isTapping = false;
};

}  // namespace Project::Game::Unit

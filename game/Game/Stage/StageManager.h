#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/Common/MasterData/StageMasterData.h"

namespace Project::Game::Unit {
class PlayerUnit;
class RivalUnit;
class SplinePath;
}  // namespace Project::Game::Unit

namespace Project::Game::Item {
class ItemBase;
}

namespace Project::Game::Stage {

class EventPoint;

/// The root of a stage template: gathers the stage's points, units, patrol splines and items when the level
/// initialises, answers the goal's pose, resets the items for a new stroke and hides the goal when won.
class StageManager : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.Stage.StageManager")

public:
    /// A stage opened outside the game scene hands over to it.
    void Wake() override;

    /// Called by the loader right after instantiation with the id of the stage record; looks the record up in
    /// the director's stage list.
    void OnLoaded(int id);
    void Init();
    /// Puts every item back.
    void Reset();
    /// Hides the goal point.
    void OnGoal();

    int StageId() const { return stageId_; }
    /// The stage list's record of StageId; null before OnLoaded, and when the list has no such record.
    const Project::Common::StageMasterData* MasterData() const { return masterData_ ? &*masterData_ : nullptr; }
    EventPoint* GoalPoint() const { return _goalPoint.Get(); }
    /// The goal point's world pose; the stage's own pose when it has no goal (a content error).
    engine::Vector3 GoalPosition() const;
    engine::Quaternion GoalRotation() const;

    /// The lists gathered by Init, in hierarchy order; an object destroyed since then is left out.
    std::vector<Unit::PlayerUnit*> PlayerUnits() const;
    std::vector<Unit::RivalUnit*> RivalUnits() const;
    std::vector<Unit::SplinePath*> SplinePaths() const;
    std::vector<Item::ItemBase*> Items() const;
    /// More than one prisoner was gathered.
    bool IsMultiPlayer() const { return playerUnits_.size() > 1; }

private:
    int stageId_ = 0;
    std::optional<Project::Common::StageMasterData> masterData_;
    engine::Ptr<EventPoint> _goalPoint;
    std::vector<engine::Ptr<Unit::PlayerUnit>> playerUnits_;
    std::vector<engine::Ptr<Unit::RivalUnit>> rivalUnits_;
    std::vector<engine::Ptr<Unit::SplinePath>> splinePaths_;
    std::vector<engine::Ptr<Item::ItemBase>> items_;
};

}  // namespace Project::Game::Stage

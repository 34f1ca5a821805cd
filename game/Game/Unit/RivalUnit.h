#pragma once

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "game/Game/Unit/EnemyUnitType.h"
#include "game/Game/Unit/PathManager.h"
#include "game/Game/Unit/SplinePath.h"
#include "game/Game/Unit/UnitBase.h"
#include "game/Game/Unit/ViewArea.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Project::Game::Unit {

class PlayerUnit;

/// A police officer: stands still or walks its patrol route once, and on every physics step searches its view
/// area for prisoners. It can be grabbed and held by a minion or struck down by a prisoner with the pipe.
class RivalUnit : public UnitBase {
    ENGINE_TYPE_NAME("Project.Game.Unit.RivalUnit")

public:
    RivalUnit();
    ~RivalUnit() override;

    Project::Game::Unit::ViewArea* ViewArea() const { return _viewArea.Get(); }

    void Initialize() override;
    void UpdatePhysics() override;
    void Reset() override;
    void Goal() override;
    void Found(UnitBase& unit) override;
    void Grab(UnitBase& unit) override;
    void Strike(UnitBase& unit) override;

    /// The sight search of one physics step.
    void Search();
    /// Whether the prisoner stands inside the view radius and angle with no wall in between.
    bool CanSee(const PlayerUnit& unit) const;

    engine::Ptr<SplinePath> _spline;
    engine::Ptr<engine::SceneObject> _exclamationIcon;
    engine::Ptr<Project::Game::Unit::ViewArea> _viewArea;
    EnemyUnitType _type = EnemyUnitType::Idle;

protected:
    void SetViewAreaShown(bool shown);
    void SetExclamationShown(bool shown);

private:
    std::unique_ptr<PathManager> route_;
    std::vector<PlayerUnit*> seen_;
};

}  // namespace Project::Game::Unit

#pragma once

#include "engine/content/Template.h"
#include "engine/core/TypeRegistry.h"
#include "game/Game/Unit/UnitParameter.h"

namespace Project::Game::Draw {
class DrawStartPoint;
}  // namespace Project::Game::Draw

namespace Project::Game::Unit {

/// The prisoners' values.
class PlayerParameter : public UnitParameter {
    ENGINE_TYPE_NAME("Project.Game.Unit.PlayerParameter")

public:
    static constexpr float DefaultGrabDistance = 1.0f;

    /// How far from the officer a grabbing minion stops.
    float GrabDistance() const { return _grabDistance; }

    /// A new start marker under the stage's root object; null (with a logged error) without a template, a
    /// stage or a marker on the template.
    Draw::DrawStartPoint* GenerateDrawStartPoint() const;

    engine::Ptr<engine::Template> _drawStartPointTemplate;
    float _grabDistance = DefaultGrabDistance;
};

}  // namespace Project::Game::Unit

#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/spline/SplineContainer.h"
#include "game/Game/Unit/PathManager.h"

namespace Project::Game::Unit {

/// A patrol route placed in a stage as a spline; sampled into a path for the officer that walks it.
class SplinePath : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.Unit.SplinePath")

public:
    /// Sampling step along the route, in world units.
    static constexpr float PointDistance = 0.1f;

    /// Samples the main spline every PointDistance from its start (its very end is not sampled); a route of
    /// length 0, or no route at all, gives a path of the single initial position.
    std::unique_ptr<PathManager> GeneratePath(const engine::Vector3& initialPosition) const;
    /// Deactivates the route's scene object.
    void Hide();

    engine::Ptr<engine::SplineContainer> _splineContainer;
};

}  // namespace Project::Game::Unit

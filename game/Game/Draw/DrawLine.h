#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "game/Game/Unit/PathManager.h"

namespace engine {
class SplineContainer;
}

namespace MyLib::Utility {
class CircleMeshGenerator;
}

namespace Project::Game::Unit {
class SplinePlaneMesh;
}

namespace Project::Game::Draw {

/// One prisoner's drawn line: its path, a spline through the same points, the road ribbon along the spline
/// and a disc at each end. Kept for the scene and refilled by every new stroke of its prisoner, so the
/// prisoner's reference to the path stays valid.
class DrawLine : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.Draw.DrawLine")

public:
    /// The height at which every path point is stored.
    static constexpr float PositionY = 0.001f;

    DrawLine();
    ~DrawLine() override;

    Unit::PathManager& PathManager() { return *pathManager_; }
    const Unit::PathManager& PathManager() const { return *pathManager_; }

    /// Builds both disc meshes and hides the discs.
    void Initialize();
    /// Empties spline, path and ribbon and hides the discs.
    void Clear();
    /// Appends a point on the ground (y is replaced by PositionY) and redraws the road and the end discs.
    void AddPosition(const engine::Vector3& position);
    void EndDraw();

    engine::Ptr<engine::SplineContainer> _splineContainer;
    engine::Ptr<Unit::SplinePlaneMesh> _splineMesh;
    engine::Ptr<MyLib::Utility::CircleMeshGenerator> _startPoint;
    engine::Ptr<MyLib::Utility::CircleMeshGenerator> _endPoint;

private:
    std::unique_ptr<Unit::PathManager> pathManager_;
};

}  // namespace Project::Game::Draw

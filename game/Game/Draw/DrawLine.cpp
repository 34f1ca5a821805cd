/*
 * Keeps one stroke in step as a path, a spline, a ribbon mesh and two end discs. AddPosition feeds
 * the path first, takes the knot and the disc places from what the path stored, and then has the
 * ribbon rebuilt. Clear likewise empties spline and path before it asks for the rebuild.
 */
#include "game/Game/Draw/DrawLine.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/spline/BezierKnot.h"
#include "engine/spline/SplineContainer.h"
#include "foundation/Utility/MeshGenerator/CircleMeshGenerator.h"
#include "game/Game/Draw/SplinePlaneMesh.h"

namespace Project::Game::Draw {

namespace {

const bool kRegistered = engine::TypeBuilder<DrawLine, engine::Behaviour>("Project.Game.Draw.DrawLine")
                             .Field("_splineContainer", &DrawLine::_splineContainer)
                             .Field("_splineMesh", &DrawLine::_splineMesh)
                             .Field("_startPoint", &DrawLine::_startPoint)
                             .Field("_endPoint", &DrawLine::_endPoint)
                             .Done();

// Compares with the current state first, so SetActive is called only on a change.
void Show(MyLib::Utility::CircleMeshGenerator* disc, bool value) {
    if (disc && disc->GetSceneObject()->ActiveSelf() != value) disc->GetSceneObject()->SetActive(value);
}

void Place(MyLib::Utility::CircleMeshGenerator* disc, const engine::Vector3& position) {
    if (!disc) return;
    disc->GetTransform()->Position(position);
    Show(disc, true);
}

}  // namespace

// The path object is created once and afterwards only emptied, not replaced.
DrawLine::DrawLine() : pathManager_(std::make_unique<Unit::PathManager>()) {}

DrawLine::~DrawLine() = default;

void DrawLine::Initialize() {
    for (MyLib::Utility::CircleMeshGenerator* disc : {_startPoint.Get(), _endPoint.Get()}) {
        if (!disc) continue;
        disc->GenerateMesh();
        Show(disc, false);
    }
}

void DrawLine::Clear() {
    if (_splineContainer) _splineContainer->MainSpline().Clear();
    pathManager_->Clear();
    if (_splineMesh) _splineMesh->GenerateAllMeshes();
    Show(_startPoint.Get(), false);
    Show(_endPoint.Get(), false);
}

void DrawLine::AddPosition(const engine::Vector3& position) {
    pathManager_->AddPosition(engine::Vector3(position.x, PositionY, position.z));
    // The calls to front() and back() below rely on the path holding at least one point by now.
    const auto& points = pathManager_->PathInfos();
    // The knot follows the path's last point even when the path dropped a repeated point.
    if (_splineContainer) _splineContainer->MainSpline().Add(engine::BezierKnot(points.back().Position()));
    if (_splineMesh) _splineMesh->GenerateAllMeshes();
    // With a single point, front and back are the same, so both discs start in one place.
    Place(_startPoint.Get(), points.front().Position());
    Place(_endPoint.Get(), points.back().Position());
}

void DrawLine::EndDraw() {}

}  // namespace Project::Game::Draw

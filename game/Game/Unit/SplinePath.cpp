/*
 * Samples a route's first spline into points for a PathManager that the caller owns. Without a
 * usable spline the path is one point, which UnitBase::StartMove treats as nothing to walk.
 */
#include "game/Game/Unit/SplinePath.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Project::Game::Unit {

namespace {

const bool kRegistered = engine::TypeBuilder<SplinePath, engine::Behaviour>("Project.Game.Unit.SplinePath")
                             .Field("_splineContainer", &SplinePath::_splineContainer)
                             .Done();

}  // namespace

std::unique_ptr<PathManager> SplinePath::GeneratePath(const engine::Vector3& initialPosition) const {
    auto path = std::make_unique<PathManager>();
    engine::SplineContainer* container = _splineContainer.Get();
    if (!container) {
        engine::Log::Error("SplinePath '" + (GetSceneObject() ? GetSceneObject()->Path() : std::string()) +
                           "': no spline container is set; the path holds only the initial position");
    } else if (container->SplineCount() > 0) {
        const float length = container->Splines()[0].Length();
        // Keeps zero out of the division below and non-finite values out of the cast to int, which
        // would be undefined.
        if (length > 0.0f && std::isfinite(length)) {
            // A length of 0.25 gives 3 samples, at distances 0, 0.1 and 0.2, or fractions 0, 0.4
            // and 0.8.
            const int count = static_cast<int>(std::ceil(length / PointDistance));
            for (int i = 0; i < count; ++i) {
                path->AddPosition(container->EvaluatePosition(0, static_cast<float>(i) * PointDistance / length));
            }
        }
    }
    // Callers can rely on at least one point.
    if (path->PositionCount() == 0) path->AddPosition(initialPosition);
    return path;
}

void SplinePath::Hide() {
    if (auto* owner = GetSceneObject()) owner->SetActive(false);
}

}  // namespace Project::Game::Unit

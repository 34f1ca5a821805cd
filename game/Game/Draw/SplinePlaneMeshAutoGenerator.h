#pragma once

#include "engine/core/Event.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineContainer.h"
#include "game/Game/Draw/SplinePlaneMesh.h"

namespace Project::Game::Unit {

/// A ribbon that keeps itself up to date: it rebuilds when enabled and whenever a spline of its container
/// is added, removed, reordered or changed. Its mesh lives from enable to disable.
class SplinePlaneMeshAutoGenerator : public SplinePlaneMesh {
    ENGINE_TYPE_NAME("Project.Game.Unit.SplinePlaneMeshAutoGenerator")

public:
    ~SplinePlaneMeshAutoGenerator() override;

    void OnEnable() override;
    void OnDisable() override;

    /// For editing tools that changed a width in place: rebuilds when the data is one of this ribbon's widths.
    void OnWidthDataModified(const SplineFloatData& data);

private:
    void Subscribe();
    void Unsubscribe();
    bool IsOwnContainer(const engine::SplineContainer& container);
    void OnSplineAdded(engine::SplineContainer& container, int index);
    void OnSplineRemoved(engine::SplineContainer& container, int index);
    void OnSplineReordered(engine::SplineContainer& container);
    void OnSplineChanged(const engine::Spline& spline);

    bool subscribed_ = false;
    engine::Event<engine::SplineContainer&, int>::Id addedId_ = 0;
    engine::Event<engine::SplineContainer&, int>::Id removedId_ = 0;
    engine::Event<engine::SplineContainer&, int, int>::Id reorderedId_ = 0;
    engine::Event<engine::Spline&, int, engine::SplineModification>::Id changedId_ = 0;
};

}  // namespace Project::Game::Unit

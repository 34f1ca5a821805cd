/*
 * Keeps a ribbon mesh in step with its splines while the component is enabled. Enabling builds the
 * mesh once and then subscribes to static spline and container events. Those events come from
 * every container and spline, so the handlers check that the sender belongs to this ribbon before
 * they rebuild the whole mesh.
 */
#include "game/Game/Draw/SplinePlaneMeshAutoGenerator.h"

#include "engine/core/TypeRegistry.h"

namespace Project::Game::Unit {

namespace {

const bool kRegistered =
    engine::TypeBuilder<SplinePlaneMeshAutoGenerator, SplinePlaneMesh>("Project.Game.Unit.SplinePlaneMeshAutoGenerator")
        .Done();

}  // namespace

// The handlers capture a raw this, so they must be gone before the object is. After OnDisable this
// call finds subscribed_ false and does nothing.
SplinePlaneMeshAutoGenerator::~SplinePlaneMeshAutoGenerator() { Unsubscribe(); }

void SplinePlaneMeshAutoGenerator::OnEnable() {
    ReleaseMesh();
    GenerateAllMeshes();
    Subscribe();
}

void SplinePlaneMeshAutoGenerator::OnDisable() {
    ReleaseMesh();
    Unsubscribe();
}

void SplinePlaneMeshAutoGenerator::Subscribe() {
    // A second registration would overwrite the stored ids, and the first handlers could no longer
    // be removed.
    if (subscribed_) return;
    subscribed_ = true;
    addedId_ = engine::SplineContainer::SplineAdded.Add(
        [this](engine::SplineContainer& c, int index) { OnSplineAdded(c, index); });
    removedId_ = engine::SplineContainer::SplineRemoved.Add(
        [this](engine::SplineContainer& c, int index) { OnSplineRemoved(c, index); });
    reorderedId_ = engine::SplineContainer::SplineReordered.Add(
        [this](engine::SplineContainer& c, int, int) { OnSplineReordered(c); });
    changedId_ = engine::Spline::Changed.Add(
        [this](engine::Spline& spline, int, engine::SplineModification) { OnSplineChanged(spline); });
}

void SplinePlaneMeshAutoGenerator::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    engine::SplineContainer::SplineAdded.Remove(addedId_);
    engine::SplineContainer::SplineRemoved.Remove(removedId_);
    engine::SplineContainer::SplineReordered.Remove(reorderedId_);
    engine::Spline::Changed.Remove(changedId_);
}

bool SplinePlaneMeshAutoGenerator::IsOwnContainer(const engine::SplineContainer& container) {
    // A null container never equals a sender's address, so a ribbon without one ignores these
    // events.
    return SplineContainer() == &container;
}

void SplinePlaneMeshAutoGenerator::OnSplineAdded(engine::SplineContainer& container, int) {
    if (!IsOwnContainer(container)) return;
    while (_widths.size() < static_cast<size_t>(container.SplineCount())) _widths.emplace_back(1.0f);
    GenerateAllMeshes();
}

void SplinePlaneMeshAutoGenerator::OnSplineRemoved(engine::SplineContainer& container, int index) {
    if (!IsOwnContainer(container)) return;
    // Widths match splines by index, so the later ones must move down too: removing spline 1 of 3
    // makes width 2 the new width 1. The list may be shorter than the container, hence the range
    // check.
    if (index >= 0 && index < static_cast<int>(_widths.size())) _widths.erase(_widths.begin() + index);
    GenerateAllMeshes();
}

void SplinePlaneMeshAutoGenerator::OnSplineReordered(engine::SplineContainer& container) {
    if (!IsOwnContainer(container)) return;
    GenerateAllMeshes();
}

void SplinePlaneMeshAutoGenerator::OnSplineChanged(const engine::Spline& spline) {
    engine::SplineContainer* container = SplineContainer();
    if (container && container->IndexOf(spline) >= 0) GenerateAllMeshes();
}

void SplinePlaneMeshAutoGenerator::OnWidthDataModified(const SplineFloatData& data) {
    if (HasWidth(data)) GenerateAllMeshes();
}

}  // namespace Project::Game::Unit

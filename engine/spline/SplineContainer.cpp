/*
 * Keeps a list of splines in the object's space and evaluates them in world space. Index arguments
 * pass through ValidIndex, which logs a bad one, so that the caller only has to return. Changes to
 * the list are finished first, then the container's own event fires, then the one shared by all
 * containers.
 */
#include "engine/spline/SplineContainer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

const bool SplineContainer::kRegistered = TypeBuilder<SplineContainer, Behaviour>("Engine.SplineContainer")
                                              .Field("splines", &SplineContainer::splines_)
                                              .Done();

SplineContainer::SplineContainer() { splines_.emplace_back(); }

bool SplineContainer::ValidIndex(int index, const char* operation) const {
    if (index >= 0 && index < SplineCount()) return true;
    Log::Error(std::string("SplineContainer.") + operation + ": spline index " + std::to_string(index) +
               " is outside the " + std::to_string(SplineCount()) + " splines");
    return false;
}

Spline& SplineContainer::MainSpline() {
    if (splines_.empty()) return AddSpline();
    return splines_.front();
}

Spline* SplineContainer::SplineAt(int index) { return ValidIndex(index, "SplineAt") ? &splines_[index] : nullptr; }

const Spline* SplineContainer::SplineAt(int index) const {
    return ValidIndex(index, "SplineAt") ? &splines_[index] : nullptr;
}

// Compares addresses, so a copy with equal knots gives -1.
int SplineContainer::IndexOf(const Spline& spline) const {
    for (size_t i = 0; i < splines_.size(); ++i) {
        if (&splines_[i] == &spline) return static_cast<int>(i);
    }
    return -1;
}

Spline& SplineContainer::AddSpline(Spline spline) {
    splines_.push_back(std::move(spline));
    int index = SplineCount() - 1;
    added_.Invoke(*this, index);
    SplineAdded.Invoke(*this, index);
    // Looked up after the events, since a listener that adds a spline can move the vector's
    // storage.
    return splines_[index];
}

// Listeners run after the erase, so the index then names the following spline, or equals
// SplineCount() if the last was removed.
void SplineContainer::RemoveSplineAt(int index) {
    if (!ValidIndex(index, "RemoveSplineAt")) return;
    splines_.erase(splines_.begin() + index);
    removed_.Invoke(*this, index);
    SplineRemoved.Invoke(*this, index);
}

// The target is the final position in either direction, because the insert follows the erase:
// moving 0 to 2 in A, B, C, D gives B, C, A, D. The spline is moved, not copied, which keeps its
// listeners.
void SplineContainer::ReorderSpline(int from, int to) {
    if (!ValidIndex(from, "ReorderSpline") || !ValidIndex(to, "ReorderSpline") || from == to) return;
    Spline moved = std::move(splines_[from]);
    splines_.erase(splines_.begin() + from);
    splines_.insert(splines_.begin() + to, std::move(moved));
    reordered_.Invoke(*this, from, to);
    SplineReordered.Invoke(*this, from, to);
}

// A bad index gives a default sample; without a transform the sample stays in the spline's own
// space.
SplineSample SplineContainer::Evaluate(int splineIndex, float t) const {
    const Spline* spline = SplineAt(splineIndex);
    if (!spline) return {};
    SplineSample local = spline->Evaluate(t);
    const Transform* transform = GetTransform();
    if (!transform) return local;
    SplineSample world;
    world.position = transform->TransformPoint(local.position);
    world.tangent = transform->TransformVector(local.tangent);
    world.up = transform->TransformDirection(local.up);
    return world;
}

}  // namespace engine

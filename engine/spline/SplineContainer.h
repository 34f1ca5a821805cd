#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/spline/Spline.h"

namespace engine {

/// Holds splines in its object's space; the first is the main one. References to its splines stay valid
/// until a spline is added, removed or reordered.
class SplineContainer : public Behaviour {
    ENGINE_TYPE_NAME("Engine.SplineContainer")

public:
    /// Starts with one empty main spline (content replaces the list).
    SplineContainer();

    const std::vector<Spline>& Splines() const { return splines_; }
    int SplineCount() const { return static_cast<int>(splines_.size()); }
    /// The main spline; one is added when there is none.
    Spline& MainSpline();
    /// Null (and a logged error) for a bad index.
    Spline* SplineAt(int index);
    const Spline* SplineAt(int index) const;
    /// Index of a spline of this container, or -1.
    int IndexOf(const Spline& spline) const;

    Spline& AddSpline(Spline spline = {});
    void RemoveSplineAt(int index);
    /// Moves a spline to another index.
    void ReorderSpline(int from, int to);

    /// Evaluation in world space through the object's transform; t is the normalised distance along the
    /// spline. The tangent is turned and scaled, the up vector only turned.
    SplineSample Evaluate(int splineIndex, float t) const;
    Vector3 EvaluatePosition(int splineIndex, float t) const { return Evaluate(splineIndex, t).position; }
    Vector3 EvaluatePosition(float t) const { return Evaluate(0, t).position; }

    // Any container: a spline added at an index, removed from an index, moved from one index to another.
    static inline Event<SplineContainer&, int> SplineAdded;
    static inline Event<SplineContainer&, int> SplineRemoved;
    static inline Event<SplineContainer&, int, int> SplineReordered;
    // This container.
    Event<SplineContainer&, int>& OnSplineAdded() { return added_; }
    Event<SplineContainer&, int>& OnSplineRemoved() { return removed_; }
    Event<SplineContainer&, int, int>& OnSplineReordered() { return reordered_; }

    static const bool kRegistered;

private:
    bool ValidIndex(int index, const char* operation) const;

    std::vector<Spline> splines_;
    Event<SplineContainer&, int> added_;
    Event<SplineContainer&, int> removed_;
    Event<SplineContainer&, int, int> reordered_;
};

}  // namespace engine

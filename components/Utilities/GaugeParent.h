#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/task/Routine.h"

/// A bar showing a fraction (normally 0..1), set at once or animated on the smoothed frame clock. The stored
/// fraction is the one drawn last, unclamped; the subclasses decide how a fraction is drawn.
class GaugeParent : public engine::Behaviour {
    ENGINE_TYPE_NAME("GaugeParent")

public:
    float Percentage() const { return percentage; }

    /// Stops a running animation and shows the fraction at once.
    virtual void Initialize(float percentage);
    /// Draws the fraction and stores it.
    virtual void UpdateGauge(float percentage) = 0;

    /// From the stored fraction.
    void GaugeAnimation(float toParcentage, float duration);
    /// Shows the target at once when the object is inactive; ends exactly on the target.
    void GaugeAnimation(float fromPercentage, float toParcentage, float duration);

protected:
    engine::RoutineHandle routine;
    float percentage = 0;
};

#pragma once

#include "components/Utilities/GaugeParent.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
}

/// A gauge drawn as one side of a UI rectangle (its width or its height). The full length and the bar's position
/// are taken on the first Initialize and kept; callers initialise before animating.
class RectGauge : public GaugeParent {
public:
    float GaugeSize() const { return gaugeSize; }

    void Initialize(float percentage) override;
    /// The side follows the fraction clamped to 0..1; the stored fraction is not clamped.
    void UpdateGauge(float percentage) override;

    engine::Ptr<engine::RectTransform> gauge;

protected:
    /// 0 draws the width, 1 the height.
    explicit RectGauge(int axis) : axis_(axis) {}

private:
    int axis_;
    // Negative until captured.
    float gaugeSize = -1;
    engine::Vector3 localPosition;
};

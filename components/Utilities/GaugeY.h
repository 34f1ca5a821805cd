#pragma once

#include "components/Utilities/GaugeParent.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
}

/// A gauge drawn as the height of a UI rectangle. The full height and the bar's position are taken on the first
/// Initialize and kept; callers initialise before animating.
class GaugeY final : public GaugeParent {
    ENGINE_TYPE_NAME("GaugeY")

public:
    float GaugeSize() const { return gaugeSize; }

    void Initialize(float percentage) override;
    /// The height follows the fraction clamped to 0..1; the stored fraction is not clamped.
    void UpdateGauge(float percentage) override;

    engine::Ptr<engine::RectTransform> gauge;

private:
    // Negative until captured.
    float gaugeSize = -1;
    engine::Vector3 localPosition;
};

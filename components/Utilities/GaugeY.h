#pragma once

#include "components/Utilities/RectGauge.h"
#include "engine/core/TypeRegistry.h"

/// A gauge drawn as the height of a UI rectangle.
class GaugeY final : public RectGauge {
    ENGINE_TYPE_NAME("GaugeY")

public:
    GaugeY() : RectGauge(1) {}
};

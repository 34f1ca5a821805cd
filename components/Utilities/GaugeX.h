#pragma once

#include "components/Utilities/RectGauge.h"
#include "engine/core/TypeRegistry.h"

/// A gauge drawn as the width of a UI rectangle.
class GaugeX final : public RectGauge {
    ENGINE_TYPE_NAME("GaugeX")

public:
    GaugeX() : RectGauge(0) {}
};

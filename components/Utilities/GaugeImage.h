#pragma once

#include "components/Utilities/GaugeParent.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Image;
}

/// A gauge drawn as the fill amount of a UI image.
class GaugeImage final : public GaugeParent {
    ENGINE_TYPE_NAME("GaugeImage")

public:
    void UpdateGauge(float percentage) override;

    engine::Ptr<engine::Image> gauge;
};

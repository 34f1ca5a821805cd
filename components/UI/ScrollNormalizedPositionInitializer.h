#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

/// Sets the start position of the scroll view on its object from the index of a child of its content:
/// (firstIndex + 1) / (active children - 1), held within 0 to 1.
class ScrollNormalizedPositionInitializer : public engine::Behaviour {
    ENGINE_TYPE_NAME("ScrollNormalizedPositionInitializer")

public:
    /// Needs at least two active children; with fewer the position is left alone and a warning logged.
    void Start() override;

    bool initializeHorizontal = false;
    bool initializeVertical = false;
    int32_t firstIndex = 1;
};

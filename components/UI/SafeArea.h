#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

/// Fits its rectangle's anchors to the screen's safe area at start; later changes are not followed.
class SafeArea : public engine::Behaviour {
    ENGINE_TYPE_NAME("SafeArea")

public:
    void Start() override;
};

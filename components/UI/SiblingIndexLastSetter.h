#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

/// Moves its object to the end of its parent's children at start, so that it draws on top of its siblings.
class SiblingIndexLastSetter : public engine::Behaviour {
    ENGINE_TYPE_NAME("SiblingIndexLastSetter")

public:
    void Start() override;
};

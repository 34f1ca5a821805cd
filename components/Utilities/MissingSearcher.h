#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

/// Carries no behaviour at run time; scenes may hold it.
class MissingSearcher : public engine::Behaviour {
    ENGINE_TYPE_NAME("MissingSearcher")
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

/// Marks a yes/no dialog in the scenes; it has no behaviour of its own.
class DialogYesNo : public engine::Behaviour {
    ENGINE_TYPE_NAME("DialogYesNo")
};

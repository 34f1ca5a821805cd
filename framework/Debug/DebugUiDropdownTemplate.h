#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace MyLib::Debug {

/// A component that debug panels place; it has no behaviour in this build.
class DebugUiDropdownTemplate : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.Debug.DebugUiDropdownTemplate")
};

}  // namespace MyLib::Debug

#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace MyLib::Debug {

/// A component that debug panels place; it has no behaviour in this build.
class DebugUiDropdown : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.Debug.DebugUiDropdown")
};

}  // namespace MyLib::Debug

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Text;
}

namespace MyLib::Debug {

/// A component that debug panels place; it has no behaviour in this build.
class DebugUiStatsView : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.Debug.DebugUiStatsView")
public:
    engine::Ptr<engine::Text> _textFps;
};

}  // namespace MyLib::Debug

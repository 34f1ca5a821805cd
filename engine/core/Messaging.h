#pragma once

#include <string>
#include <string_view>

#include "engine/core/TypeRegistry.h"

namespace engine {

class SceneObject;

/// Calls by name into the scene, the way the host side reaches it (a share result, for example): the method is
/// one registered with a component's type. A failing method is logged, never passed on to the sender.
class Messaging {
public:
    /// Calls method on every component of target whose type has it; false (and a logged warning) when none has.
    static bool SendMessage(SceneObject& target, std::string_view method, const MethodArg& arg = {});
    /// To the first active object named objectName in the loaded scenes (the keep-across-loads scene first, then
    /// depth first), with a string argument; false (and a logged warning) when there is no such object.
    static bool SendMessage(const std::string& objectName, std::string_view method, const std::string& message);
};

}  // namespace engine

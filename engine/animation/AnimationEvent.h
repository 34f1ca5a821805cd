#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

/// A call keyed on a clip's time line. A receiving method with an object parameter of this type gets the
/// whole record; the others get the parameter of their own kind (an int, a float or a string).
class AnimationEvent : public Object {
public:
    AnimationEvent() = default;

    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/task/Routine.h"
#include "engine/ui/Text.h"

/// A UI label showing a stored float through a composite format, set at once or counted from the number shown
/// last; an inactive label shows and stores the target at once.
class TextWithCountUpFloat : public engine::Text {
    ENGINE_TYPE_NAME("TextWithCountUpFloat")

public:
    float Value() const { return value; }

    void ChangeValue(const std::string& format, float value);
    void CountUpAnimation(const std::string& format, float toValue, float duration);

private:
    engine::RoutineHandle _CountUpAnimation(const std::string& format, float old, float toValue, float duration);
    void Write(const std::string& format, float n);

    float value = 0;
    engine::RoutineHandle routine;
};

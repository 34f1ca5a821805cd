#pragma once

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/task/Routine.h"
#include "engine/ui/Text.h"

/// A UI label that counts between two numbers it is given, keeping none; the end shows the exact count.
class TextWithCountUp : public engine::Text {
    ENGINE_TYPE_NAME("TextWithCountUp")

public:
    /// Interpolated in single precision; an inactive label shows the count at once.
    void CountUpAnimation(const std::string& format, int oldCount, int count, float duration);
    void CountUpAnimation(const std::string& format, float oldCount, float count, float duration);

private:
    // Shows `at(t)` while counting and the exact count at the end.
    template <typename T, typename At>
    void Animate(const std::string& format, T count, float duration, At at);

    engine::RoutineHandle routine;
};

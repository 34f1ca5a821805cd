#pragma once

#include <string>

#include "components/UI/CountUpLabel.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

/// A UI label showing a stored float through a composite format, set at once or counted from the number shown
/// last; an inactive label shows and stores the target at once.
class TextWithCountUpFloat : public CountUpLabel<engine::Text, float> {
    ENGINE_TYPE_NAME("TextWithCountUpFloat")

public:
    void CountUpAnimation(const std::string& format, float toValue, float duration);
};

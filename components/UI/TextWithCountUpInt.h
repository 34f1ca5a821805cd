#pragma once

#include "components/UI/CountUpIntLabel.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

/// A UI label counting an integer.
class TextWithCountUpInt : public CountUpIntLabel<engine::Text> {
    ENGINE_TYPE_NAME("TextWithCountUpInt")
};

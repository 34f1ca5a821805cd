#pragma once

#include "components/UI/CountUpIntLabel.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace Nobri::UI {

/// A rich-text label in the UI canvas counting an integer.
class RichUiTextWithCountUpInt : public CountUpIntLabel<engine::Text> {
    ENGINE_TYPE_NAME("Nobri.UI.RichUiTextWithCountUpInt")
};

}  // namespace Nobri::UI

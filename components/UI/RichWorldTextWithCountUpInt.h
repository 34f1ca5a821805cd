#pragma once

#include "components/UI/CountUpIntLabel.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/WorldText.h"

namespace Nobri::UI {

/// A rich-text label in world space counting an integer.
class RichWorldTextWithCountUpInt : public CountUpIntLabel<engine::WorldText> {
    ENGINE_TYPE_NAME("Nobri.UI.RichWorldTextWithCountUpInt")
};

}  // namespace Nobri::UI

#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace MyLib::Game {

/// Placeholder behaviour that stage content may carry; it has no behaviour of its own.
class ItemGenerator : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.Game.ItemGenerator")
};

}  // namespace MyLib::Game

/*
 * Gives officers their own parameter type, which adds only a registered name.
 */
#pragma once

#include "engine/core/TypeRegistry.h"
#include "game/Game/Unit/UnitParameter.h"

namespace Project::Game::Unit {

/// The officers' values.
class RivalParameter : public UnitParameter {
    ENGINE_TYPE_NAME("Project.Game.Unit.RivalParameter")
};

}  // namespace Project::Game::Unit

/*
 * Numbers a unit's states explicitly; UnitManager reads Goal and Found.
 */
#pragma once

#include <cstdint>

namespace Project::Game::Unit {

enum class UnitState : int32_t { Stop = 0, Idle = 1, Move = 2, Goal = 3, Found = 4, Grab = 5, Strike = 6 };

}  // namespace Project::Game::Unit

/*
 * Names the kinds of enemy unit, each with an explicit value.
 */
#pragma once

namespace Project::Game::Unit {

enum class EnemyUnitType { Idle = 0, Move = 1, Swing = 2 };

}  // namespace Project::Game::Unit

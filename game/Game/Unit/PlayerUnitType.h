/*
 * Tells the boss and minion prisoners apart, with the boss as zero.
 */
#pragma once

namespace Project::Game::Unit {

enum class PlayerUnitType { Boss = 0, Minion = 1 };

}  // namespace Project::Game::Unit

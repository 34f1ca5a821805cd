#pragma once

namespace Project::Game {

/// The game's sound events; the game's sound front maps each to a clip and a vibration pattern.
enum class GameSe { None = 0, ResultSuccess = 1, ResultFailure = 2 };

}  // namespace Project::Game

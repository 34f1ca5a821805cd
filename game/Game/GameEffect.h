#pragma once

namespace Project::Game {

/// The game's effect events; the game's effect front maps each to a pooled effect template.
enum class GameEffect { Hit = 0 };

}  // namespace Project::Game

#pragma once

namespace Project::Game {

/// The state of one level: waiting for the publisher's SDK, playing, or showing the result.
enum class GameState { Wait = 0, Play = 1, Result = 2 };

}  // namespace Project::Game

#pragma once

namespace Project::Game::Stage {

/// What a stage's event point marks.
enum class StageEventType { Goal = 0 };

}  // namespace Project::Game::Stage

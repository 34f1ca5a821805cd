#pragma once

#include <cstdint>

namespace Project::Game::Unit {

/// Abstract animation of a unit; the model maps it to an animator state name.
enum class UnitAnimeType : int32_t {
    Idle = 0,
    Move = 1,
    Success = 2,
    Surprise = 3,
    Found = 4,
    Grab = 5,
    Hold = 6,
    Strike = 7,
    FallDown = 8,
};

}  // namespace Project::Game::Unit

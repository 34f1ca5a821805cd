#include "game/Game/GameSe.h"

#include "engine/core/TypeRegistry.h"

namespace Project::Game {
namespace {

// Items name their pick-up sound by member in content.
const bool kRegistered =
    engine::RegisterEnum<GameSe>("Project.Game.GameSe", {
                                                            {"None", GameSe::None},
                                                            {"ResultSuccess", GameSe::ResultSuccess},
                                                            {"ResultFailure", GameSe::ResultFailure},
                                                        });

}  // namespace
}  // namespace Project::Game

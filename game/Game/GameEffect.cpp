/*
 * Registers the GameEffect enum, pairing the name "Hit" with its value.
 */
#include "game/Game/GameEffect.h"

#include "engine/core/TypeRegistry.h"

namespace Project::Game {
namespace {

const bool kRegistered = engine::RegisterEnum<GameEffect>("Project.Game.GameEffect", {{"Hit", GameEffect::Hit}});

}  // namespace
}  // namespace Project::Game

/*
 * Registers RivalParameter with the engine as a UnitParameter without extra fields.
 */
#include "game/Game/Unit/RivalParameter.h"

namespace Project::Game::Unit {
namespace {

const bool kRegistered = engine::TypeBuilder<RivalParameter, UnitParameter>("Project.Game.Unit.RivalParameter").Done();

}  // namespace
}  // namespace Project::Game::Unit

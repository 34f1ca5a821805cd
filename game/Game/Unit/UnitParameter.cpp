/*
 * Registers the parameter asset type and its one field, so the turn's duration can be set by name.
 */
#include "game/Game/Unit/UnitParameter.h"

namespace Project::Game::Unit {
namespace {

const bool kRegistered = engine::TypeBuilder<UnitParameter, engine::DataAsset>("Project.Game.Unit.UnitParameter")
                             .Field("_foundRotateDuration", &UnitParameter::_foundRotateDuration)
                             .Done();

}  // namespace
}  // namespace Project::Game::Unit

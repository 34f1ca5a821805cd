/*
 * Registers the drawing settings asset and its one field, which stays 0 unless a value is set.
 */
#include "game/Game/Draw/DrawParameter.h"

namespace Project::Game::Draw {

namespace {

const bool kRegistered = engine::TypeBuilder<DrawParameter, engine::DataAsset>("Project.Game.Draw.DrawParameter")
                             .Field("_vibrationInterval", &DrawParameter::_vibrationInterval)
                             .Done();

}  // namespace

}  // namespace Project::Game::Draw

/*
 * Registers the settings asset type under its type name, without fields.
 */
#include "game/Debug/DebugSettings.h"

namespace Project::Game {

namespace {

const bool kRegistered = engine::TypeBuilder<DebugSettings, engine::DataAsset>(DebugSettings::kTypeName).Done();

}  // namespace

}  // namespace Project::Game

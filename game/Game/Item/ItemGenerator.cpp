/*
 * Registers the ItemGenerator component under its type name, without any fields.
 */
#include "game/Game/Item/ItemGenerator.h"

namespace MyLib::Game {

namespace {

const bool kRegistered = engine::TypeBuilder<ItemGenerator, engine::Behaviour>("MyLib.Game.ItemGenerator").Done();

}  // namespace

}  // namespace MyLib::Game

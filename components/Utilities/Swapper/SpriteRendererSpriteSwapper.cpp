/*
 * Registers the swapper type under its type name, without any fields.
 */
#include "components/Utilities/Swapper/SpriteRendererSpriteSwapper.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<SpriteRendererSpriteSwapper, engine::Behaviour>(SpriteRendererSpriteSwapper::kTypeName).Done();

}  // namespace

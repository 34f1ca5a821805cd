/*
 * Registers the state script base type by name while static objects are initialised.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
const bool kRegistered = TypeBuilder<StateMachineBehaviour>("Engine.StateMachineBehaviour").Done();
}  // namespace

}  // namespace engine

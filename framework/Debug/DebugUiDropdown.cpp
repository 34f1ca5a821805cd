/*
 * Registers the component type with the engine while static objects are initialised.
 */
#include "framework/Debug/DebugUiDropdown.h"

namespace MyLib::Debug {
namespace {

const bool kRegistered = engine::TypeBuilder<DebugUiDropdown, engine::Behaviour>(DebugUiDropdown::kTypeName).Done();

}  // namespace
}  // namespace MyLib::Debug

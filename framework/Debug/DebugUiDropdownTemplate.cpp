/*
 * Registers the component type with the engine while static objects are initialised.
 */
#include "framework/Debug/DebugUiDropdownTemplate.h"

namespace MyLib::Debug {
namespace {

const bool kRegistered =
    engine::TypeBuilder<DebugUiDropdownTemplate, engine::Behaviour>(DebugUiDropdownTemplate::kTypeName).Done();

}  // namespace
}  // namespace MyLib::Debug

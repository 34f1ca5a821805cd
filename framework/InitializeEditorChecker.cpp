/*
 * Registers the component type and a start-up hook while static objects are initialised; the
 * hook's function is empty.
 */
#include "framework/InitializeEditorChecker.h"

#include "engine/platform/StartupHooks.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<InitializeEditorChecker, engine::Behaviour>("InitializeEditorChecker").Done();
const bool kHook = engine::StartupHooks::Register("InitializeEditorChecker", &InitializeEditorChecker::Initialize);

}  // namespace

void InitializeEditorChecker::Initialize() {}

/*
 * Makes the debug panel's component known to the engine's type registry, tying each registered
 * name to the member that holds the reference. This happens as a side effect of initialising a
 * constant, so no function has to be called for it.
 */
#include "game/Debug/DebugGameManager.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/Debug/DebugUiInputField.h"

namespace Project::Game {

namespace {

// The constant exists for its initialiser, which builds the type entry. The strings repeat the
// member names by hand: the compiler checks the member pointers but not the text, so a renamed
// member keeps its old registered name until the string is changed too.
const bool kRegistered = engine::TypeBuilder<DebugGameManager, engine::Behaviour>(DebugGameManager::kTypeName)
                             .Field("_debugUiParent", &DebugGameManager::_debugUiParent)
                             .Field("_openSaveDataEditButton", &DebugGameManager::_openSaveDataEditButton)
                             .Field("_openDebugButton", &DebugGameManager::_openDebugButton)
                             .Field("_gameSpeedButton", &DebugGameManager::_gameSpeedButton)
                             .Field("_gameSpeedText", &DebugGameManager::_gameSpeedText)
                             .Field("_restartButton", &DebugGameManager::_restartButton)
                             .Field("_saveDataWindow", &DebugGameManager::_saveDataWindow)
                             .Field("_closeSaveDataButton", &DebugGameManager::_closeSaveDataButton)
                             .Field("_removeSaveDataButton", &DebugGameManager::_removeSaveDataButton)
                             .Field("_saveStageInputField", &DebugGameManager::_saveStageInputField)
                             .Field("_debugWindow", &DebugGameManager::_debugWindow)
                             .Field("_closeDebugButton", &DebugGameManager::_closeDebugButton)
                             .Field("_noAdVideoToggle", &DebugGameManager::_noAdVideoToggle)
                             .Done();

}  // namespace

}  // namespace Project::Game

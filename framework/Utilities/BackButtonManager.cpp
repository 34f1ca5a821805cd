#include "framework/Utilities/BackButtonManager.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "foundation/Extensions/ActionExtensions.h"

#include <exception>
#include <string>
#include <utility>

namespace {
const bool kRegistered = engine::TypeBuilder<BackButtonManager, engine::Behaviour>(BackButtonManager::kTypeName)
                             .Method("SetEnable", &BackButtonManager::SetEnable)
                             .Method("SetDisable", &BackButtonManager::SetDisable)
                             .Method("PopAction", &BackButtonManager::PopAction)
                             .Method("DestroyOneAction", &BackButtonManager::DestroyOneAction)
                             .Method("DestroyAllAction", &BackButtonManager::DestroyAllAction)
                             .Done();
}  // namespace

void BackButtonManager::SetGenericAction(std::function<void()> action) {
    genericBackAction = action ? std::move(action) : ActionExtensions::EmptyAction;
}

void BackButtonManager::SetAction(std::function<void(bool)> action) {
    if (!action) action = ActionExtensions::EmptyActionBool;
    backActionStack.push_back(std::move(action));
}

void BackButtonManager::SetAction(std::function<void()> action) {
    if (!action) action = ActionExtensions::EmptyAction;
    backActionStack.push_back([action = std::move(action)](bool) { action(); });
}

void BackButtonManager::PopAction() { PopAndRun(false); }

void BackButtonManager::DestroyOneAction() {
    if (!backActionStack.empty()) backActionStack.pop_back();
}

void BackButtonManager::DestroyAllAction() { backActionStack.clear(); }

void BackButtonManager::Update() {
    if (!isEnable || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (!backActionStack.empty()) {
        PopAndRun(true);
        return;
    }
    if (!genericBackAction) return;
    try {
        genericBackAction();
    } catch (const std::exception& e) {
        // Not the handlers' silence: this one is reported, but it must not take the frame loop down with it.
        engine::Log::Error(std::string("BackButtonManager: the generic back action failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("BackButtonManager: the generic back action failed");
    }
}

void BackButtonManager::PopAndRun(bool isPressedBackButton) {
    // The handler leaves the stack before it runs, so it stays removed whatever it does, and may push or pop
    // handlers of its own.
    try {
        if (backActionStack.empty()) return;
        auto action = std::move(backActionStack.back());
        backActionStack.pop_back();
        action(isPressedBackButton);
    } catch (...) {
    }
}

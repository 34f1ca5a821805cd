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
    genericBackAction = ActionExtensions::OrEmpty(std::move(action));
}

BackButtonManager::ActionId BackButtonManager::SetAction(std::function<void(bool)> action) {
    const ActionId id = nextActionId++;
    backActionStack.push_back({id, ActionExtensions::OrEmpty(std::move(action))});
    return id;
}

BackButtonManager::ActionId BackButtonManager::SetAction(std::function<void()> action) {
    return SetAction([action = ActionExtensions::OrEmpty(std::move(action))](bool) { action(); });
}

bool BackButtonManager::RemoveAction(ActionId id) {
    const auto removed = std::erase_if(backActionStack, [id](const Entry& entry) { return entry.id == id; });
    return removed != 0;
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
    if (backActionStack.empty()) return;
    // The handler leaves the stack before it runs, so it stays removed whatever it does, and may push or pop
    // handlers of its own. A failing handler still consumes the press: the next press goes to the one below.
    auto action = std::move(backActionStack.back().action);
    backActionStack.pop_back();
    try {
        action(isPressedBackButton);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("BackButtonManager: a back handler failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("BackButtonManager: a back handler failed");
    }
}

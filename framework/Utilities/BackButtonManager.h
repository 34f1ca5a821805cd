#pragma once

#include "engine/core/TypeRegistry.h"
#include "foundation/Utilities/SingletonBehaviour.h"

#include <cstdint>
#include <functional>
#include <vector>

/// Answers the back key (Escape on the desktop) with a stack of handlers: the last pushed runs first and is
/// removed as it runs; with an empty stack the generic action runs instead. Handlers receive true when the back
/// key ran them and false when PopAction did; whatever a handler throws is logged and goes no further.
class BackButtonManager : public SingletonBehaviour<BackButtonManager> {
    ENGINE_TYPE_NAME("BackButtonManager")

public:
    void SetEnable() { isEnable = true; }
    /// Presses while disabled are ignored, not kept for later.
    void SetDisable() { isEnable = false; }
    bool IsEnable() const { return isEnable; }

    /// Names one pushed handler, so that its owner can remove it wherever it now stands in the stack.
    using ActionId = uint64_t;

    void SetGenericAction(std::function<void()> action);
    ActionId SetAction(std::function<void(bool)> action);
    /// A handler that ignores how it was run.
    ActionId SetAction(std::function<void()> action);
    /// Removes that handler without running it; false when it is no longer on the stack.
    bool RemoveAction(ActionId id);
    /// Runs the top handler with false; nothing when the stack is empty.
    void PopAction();
    /// Removes the top handler without running it.
    void DestroyOneAction();
    void DestroyAllAction();

    size_t ActionCount() const { return backActionStack.size(); }

    void Update() override;

private:
    void PopAndRun(bool isPressedBackButton);

    struct Entry {
        ActionId id;
        std::function<void(bool)> action;
    };

    std::vector<Entry> backActionStack;
    ActionId nextActionId = 1;
    bool isEnable = true;
    std::function<void()> genericBackAction;
};

#pragma once

#include "engine/core/TypeRegistry.h"
#include "foundation/Utilities/SingletonBehaviour.h"

#include <functional>
#include <vector>

/// Answers the back key (Escape on the desktop) with a stack of handlers: the last pushed runs first and is
/// removed as it runs; with an empty stack the generic action runs instead. Handlers receive true when the back
/// key ran them and false when PopAction did; whatever a handler throws is dropped.
class BackButtonManager : public SingletonBehaviour<BackButtonManager> {
    ENGINE_TYPE_NAME("BackButtonManager")

public:
    void SetEnable() { isEnable = true; }
    /// Presses while disabled are ignored, not kept for later.
    void SetDisable() { isEnable = false; }
    bool IsEnable() const { return isEnable; }

    void SetGenericAction(std::function<void()> action);
    void SetAction(std::function<void(bool)> action);
    /// A handler that ignores how it was run.
    void SetAction(std::function<void()> action);
    /// Runs the top handler with false; nothing when the stack is empty.
    void PopAction();
    /// Removes the top handler without running it.
    void DestroyOneAction();
    void DestroyAllAction();

    size_t ActionCount() const { return backActionStack.size(); }

    void Update() override;

private:
    void PopAndRun(bool isPressedBackButton);

    std::vector<std::function<void(bool)>> backActionStack;
    bool isEnable = true;
    std::function<void()> genericBackAction;
};

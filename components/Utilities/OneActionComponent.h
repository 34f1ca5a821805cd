#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/Extensions/ActionExtensions.h"

#include <functional>

/// Runs an action once, on the first frame after it was set, then destroys its object.
class OneActionComponent : public engine::Behaviour {
    ENGINE_TYPE_NAME("OneActionComponent")

public:
    void SetAction(std::function<void()> action);

    void Update() override;

private:
    std::function<void()> action = ActionExtensions::EmptyAction;
    bool hasAction = false;
};

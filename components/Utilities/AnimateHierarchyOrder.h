#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

/// Lets an animation curve drive its object's sibling index.
class AnimateHierarchyOrder : public engine::Behaviour {
    ENGINE_TYPE_NAME("AnimateHierarchyOrder")

public:
    void UpdateOrder(int siblingOrder);
    void UpdateOrder();
    /// Called once the animation system has written the animated fields.
    void OnAnimationApplied() { UpdateOrder(); }

    void Wake() override;

    float siblingOrder = 0;
};

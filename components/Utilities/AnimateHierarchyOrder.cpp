#include "components/Utilities/AnimateHierarchyOrder.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

const bool kRegistered = engine::TypeBuilder<AnimateHierarchyOrder, engine::Behaviour>(AnimateHierarchyOrder::kTypeName)
                             .Field("siblingOrder", &AnimateHierarchyOrder::siblingOrder)
                             .Method("OnAnimationApplied", &AnimateHierarchyOrder::OnAnimationApplied)
                             .Done();

}  // namespace

void AnimateHierarchyOrder::Wake() {
    siblingOrder = static_cast<float>(GetSceneObject()->GetTransform().SiblingIndex());
}

void AnimateHierarchyOrder::UpdateOrder(int order) {
    siblingOrder = static_cast<float>(order);
    UpdateOrder();
}

void AnimateHierarchyOrder::UpdateOrder() {
    // Halves go to the even neighbour, as the animation system's rounding does.
    const float rounded = std::nearbyint(siblingOrder);
    siblingOrder = rounded;
    engine::Transform& transform = GetSceneObject()->GetTransform();
    const int index = static_cast<int>(rounded);
    if (index == transform.SiblingIndex()) return;
    transform.SetSiblingIndex(index);
    siblingOrder = static_cast<float>(transform.SiblingIndex());
}

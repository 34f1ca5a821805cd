/*
 * Holds one pending action, which Update runs before destroying the scene object.
 */
#include "components/Utilities/OneActionComponent.h"

#include "engine/core/SceneObject.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<OneActionComponent, engine::Behaviour>(OneActionComponent::kTypeName).Done();

}  // namespace

void OneActionComponent::SetAction(std::function<void()> action) {
    this->action = ActionExtensions::OrEmpty(std::move(action));
    hasAction = true;
}

void OneActionComponent::Update() {
    if (!hasAction) return;
    hasAction = false;
    // The action may destroy this component itself, so self is tested before the object is touched
    // again.
    engine::Ptr<OneActionComponent> self(this);
    action();
    if (self) engine::Destroy(GetSceneObject());
}

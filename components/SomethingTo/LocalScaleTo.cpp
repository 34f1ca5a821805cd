#include "components/SomethingTo/LocalScaleTo.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "foundation/Extensions/ActionExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<LocalScaleTo, SomethingTo>(LocalScaleTo::kTypeName).Done();

}  // namespace

void LocalScaleTo::ChangeLocalScale(const engine::Vector3& target, float interval, EasingType easingType) {
    ChangeLocalScale(target, interval, ActionExtensions::EmptyAction, easingType);
}

void LocalScaleTo::ChangeLocalScale(const engine::Vector3& target, float interval, Action callback,
                                    EasingType easingType) {
    ChangeLocalScale(GetTransform()->LocalScale(), target, interval, std::move(callback), easingType);
}

void LocalScaleTo::ChangeLocalScale(const engine::Vector3& from, const engine::Vector3& target, float interval,
                                    EasingType easingType) {
    ChangeLocalScale(from, target, interval, ActionExtensions::EmptyAction, easingType);
}

void LocalScaleTo::ChangeLocalScale(const engine::Vector3& from, const engine::Vector3& target, float interval,
                                    Action callback, EasingType easingType) {
    fromLocalScale = from;
    targetLocalScale = target;
    Begin([this](float t) { Lerp(t); }, interval, std::move(callback), easingType);
}

void LocalScaleTo::Lerp(float lerp) {
    GetTransform()->LocalScale(fromLocalScale + (targetLocalScale - fromLocalScale) * engine::Mathf::Clamp01(lerp));
}

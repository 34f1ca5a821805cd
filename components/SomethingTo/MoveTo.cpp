#include "components/SomethingTo/MoveTo.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "foundation/Extensions/ActionExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<MoveTo, SomethingTo>(MoveTo::kTypeName).Done();

}  // namespace

void MoveTo::Wake() { initializePosition = GetTransform()->Position(); }

void MoveTo::ChangePosition(const engine::Vector3& target, float interval, EasingType easingType) {
    ChangePosition(target, interval, ActionExtensions::EmptyAction, easingType);
}

void MoveTo::ChangePosition(const engine::Vector3& target, float interval, Action callback, EasingType easingType) {
    ChangePosition(GetTransform()->Position(), target, interval, std::move(callback), easingType);
}

void MoveTo::ChangePosition(const engine::Vector3& from, const engine::Vector3& target, float interval,
                            EasingType easingType) {
    ChangePosition(from, target, interval, ActionExtensions::EmptyAction, easingType);
}

void MoveTo::ChangePosition(const engine::Vector3& from, const engine::Vector3& target, float interval, Action callback,
                            EasingType easingType) {
    fromPosition = from;
    targetPosition = target;
    Begin([this](float t) { Lerp(t); }, interval, std::move(callback), easingType);
}

void MoveTo::Lerp(float lerp) {
    GetTransform()->Position(fromPosition + (targetPosition - fromPosition) * engine::Mathf::Clamp01(lerp));
}

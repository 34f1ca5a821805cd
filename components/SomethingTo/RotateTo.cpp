#include "components/SomethingTo/RotateTo.h"

#include <cmath>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "foundation/Extensions/ActionExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<RotateTo, SomethingTo>(RotateTo::kTypeName).Done();

}  // namespace

void RotateTo::ChangeRotation(const engine::Quaternion& target, float interval, EasingType easingType) {
    ChangeRotation(target, interval, ActionExtensions::EmptyAction, easingType);
}

void RotateTo::ChangeRotation(const engine::Quaternion& target, float interval, Action callback,
                              EasingType easingType) {
    fromQuaternion = GetTransform()->Rotation();
    targetQuaternion = target;
    Begin([this](float t) { Lerp(t); }, interval, std::move(callback), easingType);
}

void RotateTo::Lerp(float lerp) {
    const float t = engine::Mathf::Clamp01(lerp);
    const engine::Quaternion& a = fromQuaternion;
    const engine::Quaternion& b = targetQuaternion;
    engine::Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    GetTransform()->Rotation(engine::Quaternion::Normalize(q));
}

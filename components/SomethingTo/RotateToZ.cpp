#include "components/SomethingTo/RotateToZ.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "foundation/Extensions/ActionExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<RotateToZ, SomethingTo>(RotateToZ::kTypeName).Done();

}  // namespace

void RotateToZ::ChangeRotation(float angle, float interval, EasingType easingType) {
    ChangeRotation(angle, interval, ActionExtensions::EmptyAction, easingType);
}

void RotateToZ::ChangeRotation(float angle, float interval, Action callback, EasingType easingType) {
    fromQuaternion = GetTransform()->Rotation();
    targetAngle = angle;
    Begin([this](float t) { Lerp(t); }, interval, std::move(callback), easingType);
}

void RotateToZ::Lerp(float lerp) {
    const float angle = engine::Mathf::Clamp01(lerp) * targetAngle;
    GetTransform()->Rotation(fromQuaternion * engine::Quaternion::AngleAxis(angle, engine::Vector3(0, 0, 1)));
}

#pragma once

#include "components/SomethingTo/SomethingTo.h"
#include "engine/math/Quaternion.h"

/// Tweens its object's world rotation by a normalised component-wise blend.
class RotateTo : public SomethingTo {
    ENGINE_TYPE_NAME("RotateTo")

public:
    void ChangeRotation(const engine::Quaternion& targetQuaternion, float interval, EasingType easingType);
    void ChangeRotation(const engine::Quaternion& targetQuaternion, float interval, Action callback,
                        EasingType easingType);

    void Lerp(float lerp);

private:
    engine::Quaternion fromQuaternion;
    engine::Quaternion targetQuaternion;
};

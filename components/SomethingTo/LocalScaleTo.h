#pragma once

#include "components/SomethingTo/SomethingTo.h"
#include "engine/math/Vector3.h"

/// Tweens its object's local scale.
class LocalScaleTo : public SomethingTo {
    ENGINE_TYPE_NAME("LocalScaleTo")

public:
    void ChangeLocalScale(const engine::Vector3& targetLocalScale, float interval, EasingType easingType);
    void ChangeLocalScale(const engine::Vector3& targetLocalScale, float interval, Action callback,
                          EasingType easingType);
    void ChangeLocalScale(const engine::Vector3& fromLocalScale, const engine::Vector3& targetLocalScale,
                          float interval, EasingType easingType);
    void ChangeLocalScale(const engine::Vector3& fromLocalScale, const engine::Vector3& targetLocalScale,
                          float interval, Action callback, EasingType easingType);

    void Lerp(float lerp);

private:
    engine::Vector3 fromLocalScale;
    engine::Vector3 targetLocalScale;
};

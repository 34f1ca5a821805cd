#pragma once

#include "components/SomethingTo/SomethingTo.h"
#include "engine/math/Vector3.h"

/// Tweens its object's world position.
class MoveTo : public SomethingTo {
    ENGINE_TYPE_NAME("MoveTo")

public:
    void ChangePosition(const engine::Vector3& targetPosition, float interval, EasingType easingType);
    void ChangePosition(const engine::Vector3& targetPosition, float interval, Action callback, EasingType easingType);
    void ChangePosition(const engine::Vector3& fromPosition, const engine::Vector3& targetPosition, float interval,
                        EasingType easingType);
    void ChangePosition(const engine::Vector3& fromPosition, const engine::Vector3& targetPosition, float interval,
                        Action callback, EasingType easingType);

    void Lerp(float lerp);

    /// The world position on creation, before any tween.
    engine::Vector3 InitializePosition() const { return initializePosition; }

    void Wake() override;

private:
    engine::Vector3 fromPosition;
    engine::Vector3 targetPosition;
    engine::Vector3 initializePosition;
};

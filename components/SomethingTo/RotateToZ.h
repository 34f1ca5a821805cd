#pragma once

#include "components/SomethingTo/SomethingTo.h"
#include "engine/math/Quaternion.h"

/// Turns its object about its own forward axis by an angle in degrees, relative to its rotation at the start.
class RotateToZ : public SomethingTo {
    ENGINE_TYPE_NAME("RotateToZ")

public:
    void ChangeRotation(float targetAngle, float interval, EasingType easingType);
    void ChangeRotation(float targetAngle, float interval, Action callback, EasingType easingType);

    void Lerp(float lerp);

private:
    engine::Quaternion fromQuaternion;
    float targetAngle = 0;
};

#pragma once

#include <functional>

#include "components/SomethingTo/EasingType.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

/// Base of the tweens that move one property of their own object over an interval of scaled time, one write a
/// frame from the frame after the start, ending with an exact write of 1 and the callback. A new start replaces
/// the running tween, whose callback is then never called.
class SomethingTo : public engine::Behaviour {
    ENGINE_TYPE_NAME("SomethingTo")

public:
    using Action = std::function<void()>;
    using FloatAction = std::function<void(float)>;

    SomethingTo();

    /// An interval of 0 ends on the next frame; a negative one is refused with a logged error and counts as 0.
    void Begin(FloatAction update, float interval, Action callback, EasingType easingType);
    /// Smooth passes the progress through the shared ease-in-out curve first.
    void SetUpdate(FloatAction update, EasingType easingType);
    /// Stops where it is: no last write, no callback.
    void Stop();

    bool IsRunning() const { return lerp < 1; }

    void Update() override;

private:
    float lerp = 1;
    float speed = 1;
    FloatAction update;
    Action callback;
};

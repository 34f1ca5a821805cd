#pragma once

#include <functional>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

class Object;
class Transform;

/// The tween engine: value tweens through a getter and a setter, transform shortcuts, and engine-wide kills.
///
/// Timing: a tween's clock starts when it is made; it first advances at the next run of its phase that
/// begins after that (a tween made inside Update first moves in the next frame's normal phase). It completes
/// at the first step at which its time reaches duration x loops, and then writes exactly the end value.
///
/// Values are start + (end - start) x eased progress, per component; quaternions slerp. An int tween rounds
/// that value, computed in double, to the nearest integer with halves away from zero (2.5 -> 3, -2.5 -> -3).
class Tween {
public:
    /// Tweens the value read by getter (when the delay ends) to end over duration seconds. The value type is
    /// the getter's: float, int, Vector2, Vector3, Vector4, Color or Quaternion.
    template <class Getter, class Setter>
    static TweenHandle To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end,
                          float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        return Make(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), end, duration);
    }
    /// Tweens from a given start value (no getter).
    template <class T, class Setter>
    static TweenHandle FromTo(T from, std::type_identity_t<T> to, float duration, Setter setter) {
        return Make(std::function<T()>([from] { return from; }), std::function<void(T)>(std::move(setter)), to,
                    duration);
    }
    /// Turns a rotation to Euler angles (degrees).
    static TweenHandle ToEuler(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                               Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

    // Transform shortcuts. They target the transform: Kill(transform) stops them, and they stop by themselves
    // when the transform is destroyed.
    static TweenHandle Move(Transform& transform, Vector3 to, float duration);
    static TweenHandle LocalMove(Transform& transform, Vector3 to, float duration);
    static TweenHandle Rotate(Transform& transform, Quaternion to, float duration);
    static TweenHandle Rotate(Transform& transform, Vector3 toEuler, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform& transform, Quaternion to, float duration);
    static TweenHandle LocalRotate(Transform& transform, Vector3 toEuler, float duration,
                                   RotateMode mode = RotateMode::Fast);
    static TweenHandle Scale(Transform& transform, Vector3 to, float duration);
    static TweenHandle Scale(Transform& transform, float to, float duration);

    /// Kills every tween linked to or targeting the object; returns how many.
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    /// Top-level tweens and sequences alive in the current engine.
    static int ActiveCount();

    /// The eased value at t (clamped to [0, 1]); exactly 0 at t <= 0 and exactly 1 at t >= 1.
    static float Evaluate(Ease ease, float t);
    /// The ease a new tween gets (Ease::OutQuad unless changed).
    static Ease DefaultEase();
    static void DefaultEase(Ease ease);

private:
    template <class T, class Blend>
    static TweenHandle MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration,
                                 Blend blend);
    static TweenHandle Targeting(TweenHandle tween, Transform& transform);
    static TweenHandle Make(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static TweenHandle Make(std::function<int()> get, std::function<void(int)> set, int end, float duration);
    static TweenHandle Make(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                            float duration);
    static TweenHandle Make(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                            float duration);
    static TweenHandle Make(std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 end,
                            float duration);
    static TweenHandle Make(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    static TweenHandle Make(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                            float duration);
};

}  // namespace engine

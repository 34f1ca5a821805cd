/*
 * Builds tween cores and hands them to the current TweenRunner, which owns and steps them, while
 * the caller gets only a handle. The Make overloads differ in value type and blend function and
 * meet in MakeValue. Euler rotations take their own path through ToEuler, because the way round
 * has to be chosen per axis. The transform shortcuts wrap a getter and a setter in lambdas, pass
 * them to To or ToEuler, and let Targeting record the transform on the new core.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

// Turns a rotation by interpolating three angles instead of slerping, so a turn of more than 180
// degrees can be expressed. The change per axis is fixed once in Startup, and Apply only scales
// it.
struct EulerTween final : detail::TweenCore {
    std::function<Quaternion()> get;
    std::function<void(Quaternion)> set;
    RotateMode mode = RotateMode::Fast;
    Vector3 start;
    Vector3 end;
    Vector3 change;
    void Startup() override {
        start = get().EulerAngles();
        change = end - start;
        // Fast takes the shorter way round on each axis. From 350 to 10 the raw change is -340,
        // which becomes +20, so the axis passes through 360 instead of going back. In other modes
        // the raw change stays, and 0 to 720 makes two full turns.
        if (mode == RotateMode::Fast) {
            for (int i = 0; i < 3; ++i) {
                float d = std::fmod(change[i], 360.f);
                if (d > 180.f) d -= 360.f;
                if (d < -180.f) d += 360.f;
                change[i] = d;
            }
        }
    }
    void Apply(float e) override {
        // The last step writes the requested angles themselves: in the example above start +
        // change would be 370, not 10. The exact comparison works because Evaluate returns exactly
        // 1 at the end.
        if (e == 1.f) {
            set(Quaternion::Euler(end));
        } else {
            set(Quaternion::Euler(start + change * e));
        }
    }
};

// NaN, infinite and negative durations become 0, which makes the tween reach its end on its first
// step.
float CheckedDuration(float duration) {
    if (std::isfinite(duration) && duration >= 0) return duration;
    Log::Warning("A tween's duration must be a finite number of seconds, at least 0; 0 is used.");
    return 0.f;
}

}  // namespace

TweenHandle TweenHandle::FromCore(detail::TweenCore& core) { return TweenHandle(core.slot, core.id); }

template <class T, class Blend>
TweenHandle Tween::MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration, Blend blend) {
    // An empty std::function would throw when called in a later frame, so it is refused here. The
    // caller gets a default handle, on which every operation does nothing.
    if (!get || !set) {
        Log::Error("A tween needs a getter and a setter.");
        return {};
    }
    auto& runner = detail::TweenRunner::Current();
    auto core = std::make_unique<detail::ValueTween<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->blend = blend;
    core->end = end;
    core->duration = CheckedDuration(duration);
    // The default ease is copied at creation, so changing it later affects new tweens only.
    core->ease = runner.defaultEase;
    auto& added = runner.Add(std::move(core));
    return TweenHandle::FromCore(added);
}

// Records the transform and its scene object, so that KillMatching can find the tween and CanWrite
// can stop it when either is gone. The shortcuts' lambdas hold a raw Transform pointer and depend
// on this check running before they are called.
TweenHandle Tween::Targeting(TweenHandle h, Transform& transform) {
    if (auto* c = h.Core()) {
        // A separate flag keeps a tween whose target has gone apart from one that never had a
        // target.
        c->hasTarget = true;
        c->target.Reset(&transform);
        c->targetOwner.Reset(transform.GetSceneObject());
    }
    return h;
}

TweenHandle Tween::Make(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return MakeValue<float>(
        std::move(get), std::move(set), end, duration,
        +[](const float& a, const float& b, float e) { return a + (b - a) * e; });
}

TweenHandle Tween::Make(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    return MakeValue<int>(
        std::move(get), std::move(set), end, duration, +[](const int& a, const int& b, float e) {
            // Widening b to double before subtracting avoids int overflow: from -2000000000 to
            // 2000000000 the difference is 4000000000, beyond a 32-bit int.
            return static_cast<int>(std::round(a + (static_cast<double>(b) - a) * e));
        });
}

TweenHandle Tween::Make(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    // The unclamped form lets an eased value above 1 carry the result past the end and come back.
    return MakeValue<Vector2>(std::move(get), std::move(set), end, duration, &Vector2::LerpUnclamped);
}

TweenHandle Tween::Make(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return MakeValue<Vector3>(std::move(get), std::move(set), end, duration, &Vector3::LerpUnclamped);
}

TweenHandle Tween::Make(std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 end, float duration) {
    return MakeValue<Vector4>(std::move(get), std::move(set), end, duration, &Vector4::LerpUnclamped);
}

TweenHandle Tween::Make(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return MakeValue<Color>(std::move(get), std::move(set), end, duration, &Color::LerpUnclamped);
}

TweenHandle Tween::Make(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                        float duration) {
    return MakeValue<Quaternion>(std::move(get), std::move(set), end, duration, &Quaternion::SlerpUnclamped);
}

TweenHandle Tween::ToEuler(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler,
                           float duration, RotateMode mode) {
    if (!getter || !setter) {
        Log::Error("A tween needs a getter and a setter.");
        return {};
    }
    auto& runner = detail::TweenRunner::Current();
    auto core = std::make_unique<EulerTween>();
    core->get = std::move(getter);
    core->set = std::move(setter);
    core->end = endEuler;
    core->mode = mode;
    core->duration = CheckedDuration(duration);
    core->ease = runner.defaultEase;
    return TweenHandle::FromCore(runner.Add(std::move(core)));
}

TweenHandle Tween::Move(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return Targeting(To([t] { return t->Position(); }, [t](Vector3 v) { t->Position(v); }, to, duration), transform);
}

TweenHandle Tween::LocalMove(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return Targeting(To([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->LocalPosition(v); }, to, duration),
                     transform);
}

TweenHandle Tween::Rotate(Transform& transform, Quaternion to, float duration) {
    Transform* t = &transform;
    return Targeting(To([t] { return t->Rotation(); }, [t](Quaternion q) { t->Rotation(q); }, to, duration), transform);
}

TweenHandle Tween::Rotate(Transform& transform, Vector3 toEuler, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Targeting(
        ToEuler([t] { return t->Rotation(); }, [t](Quaternion q) { t->Rotation(q); }, toEuler, duration, mode),
        transform);
}

TweenHandle Tween::LocalRotate(Transform& transform, Quaternion to, float duration) {
    Transform* t = &transform;
    return Targeting(To([t] { return t->LocalRotation(); }, [t](Quaternion q) { t->LocalRotation(q); }, to, duration),
                     transform);
}

TweenHandle Tween::LocalRotate(Transform& transform, Vector3 toEuler, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Targeting(ToEuler([t] { return t->LocalRotation(); }, [t](Quaternion q) { t->LocalRotation(q); }, toEuler,
                             duration, mode),
                     transform);
}

TweenHandle Tween::Scale(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return Targeting(To([t] { return t->LocalScale(); }, [t](Vector3 v) { t->LocalScale(v); }, to, duration),
                     transform);
}

TweenHandle Tween::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vector3(to, to, to), duration);
}

// Without a runner there is nothing to kill, so the answer is 0. A null target means every tween
// to KillMatching; a reference cannot ask for that by accident, and KillAll does so on purpose.
int Tween::Kill(const Object& target, bool complete) {
    auto* runner = detail::TweenRunner::CurrentIfAny();
    return runner ? runner->KillMatching(&target, complete) : 0;
}

int Tween::KillAll(bool complete) {
    auto* runner = detail::TweenRunner::CurrentIfAny();
    return runner ? runner->KillMatching(nullptr, complete) : 0;
}

int Tween::ActiveCount() {
    auto* runner = detail::TweenRunner::CurrentIfAny();
    return runner ? runner->ActiveCount() : 0;
}

Ease Tween::DefaultEase() { return detail::TweenRunner::Current().defaultEase; }

void Tween::DefaultEase(Ease ease) { detail::TweenRunner::Current().defaultEase = ease; }

}  // namespace engine

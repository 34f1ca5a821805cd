#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

class Component;
class SceneObject;

namespace detail {
struct TweenCore;
}

/// A handle to a running tween. Handles are generation-checked: once the tween has finished or been killed,
/// every operation on the handle does nothing and the queries answer "not active". Setters return the handle,
/// so that settings chain; set everything before the tween is placed into a sequence.
class TweenHandle {
public:
    TweenHandle() = default;

    /// Default for tweens: Ease::OutQuad (Tween::DefaultEase); sequences default to Ease::Linear.
    TweenHandle SetEase(Ease ease) const;
    /// Seconds before the tween starts; start values are read when the delay ends.
    TweenHandle SetDelay(float seconds) const;
    /// Phase of the frame and clock: scaled game time, or unscaled (runs at time scale 0). A physics-phase
    /// tween advances by the physics step.
    TweenHandle SetUpdate(UpdatePhase phase, bool unscaled = false) const;
    /// The tween is killed (without completing) when the object is destroyed; it keeps running while the
    /// object is inactive.
    TweenHandle SetLink(SceneObject& object) const;
    TweenHandle SetLink(Component& component) const;
    /// loops: number of runs, -1 for endless.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// Called after each step that wrote values.
    TweenHandle OnUpdate(std::function<void()> fn) const;
    /// Called once when the tween reaches its end (also by Complete and Kill(true)); the tween is no longer
    /// active inside the callback.
    TweenHandle OnComplete(std::function<void()> fn) const;

    /// Stops the tween; with complete, first jumps to its end and runs its completion callback.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Seconds of one loop (a sequence: its whole length), 0 when not active.
    float Duration() const;
    /// Seconds run since the delay ended, over all loops.
    float Elapsed() const;

    bool operator==(const TweenHandle& other) const = default;

protected:
    friend class Tween;
    friend class Sequence;
    TweenHandle(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
    static TweenHandle FromCore(detail::TweenCore& core);
    detail::TweenCore* Core() const;

    uint32_t slot_ = 0;
    uint64_t id_ = 0;
};

}  // namespace engine

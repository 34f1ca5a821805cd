#pragma once

#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

/// A tween made of tweens and callbacks placed on one time line. Build it in the frame it is made: once it
/// has started, it takes no more parts. Tweens placed in a sequence belong to it (their own phase is
/// ignored and they die with it); their delay moves them later on the line.
class Sequence : public TweenHandle {
public:
    Sequence() = default;
    /// A new, empty sequence (running, linear ease).
    static Sequence Create();

    /// Places the tween at the current end.
    Sequence Append(const TweenHandle& tween) const;
    /// Places the tween at the start of the previously placed tween.
    Sequence Join(const TweenHandle& tween) const;
    /// Places the tween at a time in seconds.
    Sequence Insert(float atSeconds, const TweenHandle& tween) const;
    /// Moves the end later by the given seconds.
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> fn) const;

    /// The ease maps the whole sequence's time line.
    Sequence SetEase(Ease ease) const { return Chain(TweenHandle::SetEase(ease)); }
    Sequence SetUpdate(UpdatePhase phase, bool unscaled = false) const {
        return Chain(TweenHandle::SetUpdate(phase, unscaled));
    }
    Sequence SetLink(SceneObject& object) const { return Chain(TweenHandle::SetLink(object)); }
    Sequence SetLink(Component& component) const { return Chain(TweenHandle::SetLink(component)); }
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart) const {
        return Chain(TweenHandle::SetLoops(loops, type));
    }
    Sequence OnComplete(std::function<void()> fn) const { return Chain(TweenHandle::OnComplete(std::move(fn))); }

private:
    Sequence(uint32_t slot, uint64_t id) : TweenHandle(slot, id) {}
    Sequence Chain(const TweenHandle&) const { return *this; }
    Sequence Place(float at, const TweenHandle& tween, bool join) const;
};

}  // namespace engine

/*
 * Builds timelines of tweens and callbacks. A Sequence is a handle to a core owned by the tween
 * runner, and parts are accepted until that core has started. Tweens go through Place, which logs
 * and refuses unsuitable ones. The building methods return the same handle, so calls chain even
 * after a refusal.
 */
#include "engine/tween/Sequence.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

Sequence Sequence::Create() {
    auto& core = detail::TweenRunner::Current().Add(std::make_unique<detail::SequenceCore>());
    return Sequence(core.slot, core.id);
}

// A negative time means the current end of the sequence; with join the time is ignored.
Sequence Sequence::Place(float at, const TweenHandle& tween, bool join) const {
    auto* seq = static_cast<detail::SequenceCore*>(Core());
    if (!seq) {
        Log::Error("Cannot add to a sequence that has finished or was killed.");
        return *this;
    }
    if (seq->started) {
        Log::Error("A sequence that has started takes no more parts.");
        return *this;
    }
    detail::TweenCore* part = tween.Core();
    if (!part) {
        Log::Error("Cannot add a finished, killed or empty tween to a sequence.");
        return *this;
    }
    if (part->parent) {
        Log::Error("The tween is already part of a sequence.");
        return *this;
    }
    // Walks up from this sequence through its parents. If A holds B, adding A to B finds A on the
    // way and is refused.
    for (detail::TweenCore* s = seq; s; s = s->parent) {
        if (s == part) {
            Log::Error("A sequence cannot contain itself.");
            return *this;
        }
    }
    if (part->started) {
        Log::Error("A tween that has started cannot be added to a sequence.");
        return *this;
    }
    // Join reuses the start of the last placed tween, so after Insert at 5 s a joined tween also
    // starts at 5 s.
    double start = join ? seq->lastPlaced : (at < 0 ? static_cast<double>(seq->duration) : at);
    part->parent = seq;
    seq->lastPlaced = start;
    seq->Place(start, part, {});
    return *this;
}

Sequence Sequence::Append(const TweenHandle& tween) const { return Place(-1.f, tween, false); }

Sequence Sequence::Join(const TweenHandle& tween) const { return Place(-1.f, tween, true); }

Sequence Sequence::Insert(float atSeconds, const TweenHandle& tween) const {
    // Clamping also keeps a negative time from reaching Place, where it would mean append.
    return Place(std::isfinite(atSeconds) && atSeconds > 0 ? atSeconds : 0.f, tween, false);
}

Sequence Sequence::AppendInterval(float seconds) const {
    auto* seq = static_cast<detail::SequenceCore*>(Core());
    // Moves the end without touching lastPlaced, so a following Join still lines up with the
    // previous tween, not with the gap's end.
    if (seq && !seq->started && std::isfinite(seconds) && seconds > 0) seq->duration += seconds;
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    auto* seq = static_cast<detail::SequenceCore*>(Core());
    // A callback is placed with no tween and leaves lastPlaced alone, so it does not affect a
    // later Join.
    if (seq && !seq->started) seq->Place(seq->duration, nullptr, std::move(fn));
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
    auto* seq = static_cast<detail::SequenceCore*>(Core());
    if (seq && !seq->started) {
        seq->Place(std::isfinite(atSeconds) && atSeconds > 0 ? atSeconds : 0.f, nullptr, std::move(fn));
    }
    return *this;
}

}  // namespace engine

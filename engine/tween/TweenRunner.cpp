/*
 * Steps tweens through time and ends them. Three frame hooks call Update, which passes each due
 * top-level tween to Advance; that uses up the delay, adds to the elapsed time and gives Goto an
 * absolute position to write. A sequence is itself a core: its Goto maps the position onto its
 * time line, and RunTo drives the children, which the runner does not step itself. Killing only
 * marks a core. Sweep frees marked cores once depth_ is back to 0, so they stay valid while
 * callbacks run inside a step.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace engine::detail {
namespace {

// Float frame deltas summed in double fall a hair short of round durations (50 x 0.02f < 1).
constexpr double kTimeEpsilon = 1e-5;

// Shared by all runners and raised before use, so the first id is 1 and 0 is left to empty
// handles.
uint64_t g_nextId = 0;

bool Gone(const Object* o) { return o == nullptr || o->IsDestroying(); }

}  // namespace

bool TweenCore::CanWrite() const {
    if (hasLink && Gone(link.Get())) return false;
    // The owner is tested only if one was recorded: Gone is true for null, so a transform without
    // a scene object would otherwise count as destroyed.
    if (hasTarget && (Gone(target.Get()) || (targetOwner.Raw() && Gone(targetOwner.Get())))) return false;
    return true;
}

TweenCore& TweenCore::Root() {
    TweenCore* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

bool TweenCore::Alive() const {
    const TweenCore* t = this;
    while (t->parent) t = t->parent;
    return !t->killed && CanWrite();
}

// Splits a position over all loops into a loop index and a time within that loop. With duration 2
// and 3 loops, position 5 gives loop 2, local 1. Position 6 gives loop 2, local 2 instead of loop
// 3, local 0, so the final step lands on the end of the last loop.
void TweenCore::Split(double position, int64_t& loop, double& local) const {
    if (duration <= 0) {
        loop = loops > 0 ? loops - 1 : 0;
        local = 0;
        return;
    }
    if (loops >= 0 && position >= FullDuration() - kTimeEpsilon) {
        loop = std::max(loops, 1) - 1;
        local = duration;
        return;
    }
    loop = static_cast<int64_t>(std::floor(position / duration));
    local = std::clamp(position - static_cast<double>(loop) * duration, 0.0, static_cast<double>(duration));
}

void TweenCore::Goto(double position) {
    if (!CanWrite()) return;
    int64_t loop = 0;
    double local = 0;
    Split(position, loop, local);
    float n = duration > 0 ? static_cast<float>(local / duration) : 1.f;
    // Odd loops run backwards, so a yoyo of two loops finishes with n turned from 1 to 0, on its
    // start value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) n = 1.f - n;
    Apply(Tween::Evaluate(ease, n));
    if (onUpdate) onUpdate();
}

void SequenceCore::Place(double at, TweenCore* tween, std::function<void()> callback) {
    Entry e{at, tween, std::move(callback), 0};
    if (tween) {
        if (tween->loops < 0) {
            Log::Warning("An endless tween inside a sequence runs once.");
            tween->loops = 1;
        }
        e.at += tween->delay;
        e.length = tween->FullDuration();
    }
    duration = static_cast<float>(std::max<double>(duration, e.at + e.length));
    // Inserting after entries with an equal time keeps them in the order they were placed.
    auto pos = std::upper_bound(entries.begin(), entries.end(), e.at,
                                [](double t, const Entry& other) { return t < other.at; });
    entries.insert(pos, std::move(e));
}

// The started flag is left alone, so children keep the start values of their first run. A cursor
// of -1 lies before every target, which makes the next RunTo go forward.
void SequenceCore::ResetPass() {
    completeFired = false;
    cursor = -1;
    lastLoop = 0;
    for (auto& e : entries) {
        if (e.tween) e.tween->ResetPass();
        e.fired = false;
    }
}

// Goes from last to first, so that when several children move the same value, the earliest writes
// last: after moves 0 to 1 and 1 to 2, it writes 1 and then 0. Muting the root also silences
// callback entries in nested sequences.
void SequenceCore::Rewind() {
    TweenCore& root = Root();
    const bool wasMuted = root.muted;
    root.muted = true;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        TweenCore* c = it->tween;
        if (!c || !c->started || c->lastPosition == 0) continue;
        c->lastPosition = 0;
        c->Goto(0);
        if (root.killed) break;
    }
    root.muted = wasMuted;
}

void SequenceCore::Goto(double pos) {
    if (!CanWrite()) return;
    int64_t loop = 0;
    double local = 0;
    Split(pos, loop, local);
    if (loop != lastLoop) {
        // Finish the pass that was running before the next one begins.
        bool wasBackward = loopType == LoopType::Yoyo && lastLoop % 2 == 1;
        backwardPass_ = wasBackward;
        RunTo(wasBackward ? 0.0 : duration);
        if (Root().killed) return;
        if (loopType == LoopType::Restart) {
            Rewind();
            if (Root().killed) return;
            for (auto& e : entries) {
                if (e.tween) e.tween->ResetPass();
                e.fired = false;
            }
            cursor = -1;
        } else {
            // Callbacks at the turning point ran at the end of the pass and do not run again at its start.
            const double turn = wasBackward ? 0.0 : duration;
            for (auto& e : entries) {
                if (e.tween) e.tween->completeFired = false;
                // With duration 3, a callback at 3 stays fired when the line turns back there,
                // while one at 1 is armed again for the way back.
                if (std::abs(e.at - turn) > kTimeEpsilon) e.fired = false;
            }
        }
        lastLoop = loop;
    }
    double n = duration > 0 ? local / duration : 1.0;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) n = 1.0 - n;
    // An ease may overshoot, but the time line has no room outside 0 to duration, so the result is
    // clamped.
    double target = std::clamp(static_cast<double>(Tween::Evaluate(ease, static_cast<float>(n))), 0.0, 1.0) * duration;
    if (duration > 0 && n >= 1.0) target = duration;
    backwardPass_ = loopType == LoopType::Yoyo && loop % 2 == 1;
    RunTo(target);
    if (Root().killed) return;
    if (onUpdate) onUpdate();
}

// Brings every entry to the target time, in time order going forward and in reverse going back. It
// stops as soon as a callback or setter kills the root, leaving the cursor unmoved.
void SequenceCore::RunTo(double target) {
    const bool forward = target >= cursor;
    TweenCore& root = Root();
    auto visit = [&](Entry& e) {
        if (!e.tween) {
            // Callbacks follow the direction of the pass, not of this step: an ease that briefly
            // dips backwards does not count as a backward pass.
            bool reached = backwardPass_ ? e.at >= target - kTimeEpsilon : e.at <= target + kTimeEpsilon;
            if (reached && !e.fired && !root.muted) {
                e.fired = true;
                if (e.callback) e.callback();
            }
            return !root.killed;
        }
        TweenCore& c = *e.tween;
        if (!c.CanWrite()) return true;  // its object is gone: not even its getter may run
        if (!c.started) {
            // A child starts only when the line reaches it, so its getter sees what earlier
            // children wrote.
            if (target < e.at - kTimeEpsilon) return true;
            c.started = true;
            c.Startup();
        }
        double local = std::clamp(target - e.at, 0.0, e.length);
        if (local >= e.length - kTimeEpsilon) local = e.length;
        // A child whose local time is unchanged writes nothing; otherwise a finished move would
        // keep overwriting a later one on the same value.
        if (local != c.lastPosition) {
            c.lastPosition = local;
            c.Goto(local);
            if (root.killed) return false;
        }
        if (local >= e.length && !c.completeFired) {
            c.completeFired = true;
            if (c.onComplete) c.onComplete();
        }
        return !root.killed;
    };
    if (forward) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!visit(entries[i])) return;
        }
    } else {
        for (size_t i = entries.size(); i-- > 0;) {
            if (!visit(entries[i])) return;
        }
    }
    cursor = target;
}

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {
    hooks_.push_back(engine_.AddHook(frame::kUpdateTweens, [this] { Update(UpdatePhase::Normal); }));
    hooks_.push_back(engine_.AddHook(frame::kLateTweens, [this] { Update(UpdatePhase::Late); }));
    hooks_.push_back(engine_.AddHook(frame::kPhysicsTweens, [this] { Update(UpdatePhase::Physics); }));
}

TweenRunner::~TweenRunner() {
    // The hooks capture this and must not outlive the runner.
    for (auto id : hooks_) engine_.RemoveHook(id);
}

TweenRunner& TweenRunner::Current() { return Engine::Current().Service<TweenRunner>(); }

TweenRunner* TweenRunner::CurrentIfAny() {
    Engine* e = Engine::CurrentIfAny();
    return e ? e->ServiceIfAny<TweenRunner>() : nullptr;
}

TweenCore* TweenRunner::Find(uint32_t slot, uint64_t id) const {
    if (id == 0 || slot >= slots_.size()) return nullptr;
    TweenCore* c = slots_[slot].get();
    return (c && c->id == id) ? c : nullptr;
}

void TweenRunner::Adopt(std::unique_ptr<TweenCore> core) {
    core->id = ++g_nextId;
    const auto& clock = engine_.GetClock();
    core->bornFrame = clock.frameCount;
    core->bornStep = clock.physicsSteps;
    // The raw pointer and the slot number are taken before the move below, which empties core.
    top_.push_back(core.get());
    if (!free_.empty()) {
        core->slot = free_.back();
        free_.pop_back();
        slots_[core->slot] = std::move(core);
    } else {
        core->slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::move(core));
    }
}

void TweenRunner::MarkKilled(TweenCore& t) {
    if (t.killed) return;
    t.killed = true;
    ++killedCount_;
    // Children die with their sequence, so handles to them turn inactive too.
    if (auto* s = dynamic_cast<SequenceCore*>(&t)) {
        for (auto& e : s->entries) {
            if (e.tween) MarkKilled(*e.tween);
        }
    }
}

void TweenRunner::Finish(TweenCore& t) {
    // Marking comes first, so the callback sees an inactive tween and cannot complete it a second
    // time.
    MarkKilled(t);
    if (t.onComplete) {
        auto fn = t.onComplete;
        fn();
    }
}

void TweenRunner::Kill(TweenCore& core, bool complete) {
    if (core.killed) return;
    if (core.parent) {
        Log::Warning("A tween inside a sequence is stopped with its sequence, not by itself.");
        return;
    }
    if (!complete || !core.CanWrite()) {
        MarkKilled(core);
        return;
    }
    // Holds off Sweep, since a callback run below may kill other tweens or this one while core is
    // still in use.
    ++depth_;
    if (!core.started) {
        core.started = true;
        core.Startup();
    }
    core.delayElapsed = core.delay;
    if (core.loops < 0) {
        // An endless tween completes at the end of the loop it is in.
        core.loops = core.duration > 0 ? static_cast<int>(std::floor(core.elapsed / core.duration)) + 1 : 1;
    }
    core.elapsed = core.FullDuration();
    core.Goto(core.elapsed);
    if (!core.killed) Finish(core);
    --depth_;
    Sweep();
}

int TweenRunner::KillMatching(const Object* target, bool complete) {
    // Matches are kept as slot and id, not as pointers, because a completing Kill can sweep top_
    // and free cores between two of them.
    std::vector<std::pair<uint32_t, uint64_t>> matches;
    for (TweenCore* t : top_) {
        if (t->killed || t->parent) continue;
        bool match =
            target == nullptr || (t->hasLink && t->link.Get() == target) || (t->hasTarget && t->target.Get() == target);
        if (match) matches.emplace_back(t->slot, t->id);
    }
    int count = 0;
    for (auto [slot, id] : matches) {
        // A completion callback may already have killed a later match.
        if (TweenCore* t = Find(slot, id); t && !t->killed) {
            Kill(*t, complete);
            ++count;
        }
    }
    return count;
}

int TweenRunner::ActiveCount() const {
    int n = 0;
    for (const TweenCore* t : top_) {
        if (!t->killed && !t->parent && t->CanWrite()) ++n;
    }
    return n;
}

void TweenRunner::Update(UpdatePhase phase) {
    const auto& clock = engine_.GetClock();
    const bool physics = phase == UpdatePhase::Physics;
    const int64_t tick = physics ? clock.physicsSteps : clock.frameCount;
    ++depth_;
    // Tweens made by callbacks in this pass are appended beyond n and wait. Indexing stays valid
    // even if top_ reallocates.
    const size_t n = top_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* t = top_[i];
        if (t->killed || t->parent || !t->playing || t->phase != phase) continue;
        // A tween made in frame 10 is skipped for the rest of frame 10 and first moves in frame
        // 11; physics tweens count steps instead.
        if ((physics ? t->bornStep : t->bornFrame) >= tick) continue;
        double dt = physics ? clock.fixedDelta : (t->unscaled ? clock.unscaledDelta : clock.delta);
        Advance(*t, dt);
    }
    --depth_;
    Sweep();
}

void TweenRunner::Advance(TweenCore& t, double dt) {
    if (!t.CanWrite()) {
        MarkKilled(t);
        return;
    }
    double step = dt;
    if (t.delayElapsed < t.delay) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay - kTimeEpsilon) return;
        // Time left over from the delay goes into the tween: with 0.1 seconds of delay left and a
        // step of 0.25, it runs for 0.15.
        step = std::max(0.0, t.delayElapsed - t.delay);
        t.delayElapsed = t.delay;
    }
    if (!t.started) {
        t.started = true;
        t.Startup();
        if (t.killed) return;
    }
    t.elapsed += step;
    const double full = t.FullDuration();
    const bool done = t.elapsed >= full - kTimeEpsilon;
    t.Goto(done ? full : t.elapsed);
    if (done && !t.killed) Finish(t);
}

void TweenRunner::Sweep() {
    if (depth_ > 0 || killedCount_ == 0) return;
    // The list is filtered before the slots are reset, as the filter reads the cores. Tweens that
    // have joined a sequence leave the list here but keep their slot.
    std::erase_if(top_, [](const TweenCore* t) { return t->killed || t->parent; });
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] && slots_[i]->killed) {
            slots_[i].reset();
            free_.push_back(i);
        }
    }
    killedCount_ = 0;
}

}  // namespace engine::detail

#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/task/CancellationToken.h"
#include "engine/task/LoopTiming.h"

namespace engine {

namespace detail {

/// What a wait waits for; turned into a scheduled entry when the wait begins.
struct WaitSpec {
    enum class Kind : unsigned char {
        NextRun,    // the next time the phase runs (this frame's, when it has not run yet)
        Ticks,      // a number of frames, or of physics steps at LoopTiming::PhysicsStep
        Seconds,    // a duration on a clock, never before the next tick
        Predicate,  // a condition checked each time the phase runs
    };
    Kind kind = Kind::NextRun;
    LoopTiming timing = LoopTiming::Update;
    DelayClock clock = DelayClock::Scaled;
    int ticks = 0;
    float seconds = 0;
    std::function<bool()> predicate;

    /// True when nothing needs waiting for (no frames to wait, or the condition already holds).
    bool Satisfied() const;
};

inline WaitSpec TicksSpec(int ticks, LoopTiming timing) {
    WaitSpec s;
    s.kind = WaitSpec::Kind::Ticks;
    s.timing = timing;
    s.ticks = ticks;
    return s;
}
WaitSpec SecondsSpec(float seconds, DelayClock clock, LoopTiming timing);

/// The resumable side of a task's wait; lives in the suspended coroutine frame.
struct TaskWaiter {
    std::coroutine_handle<> handle;
    std::exception_ptr error;
};

/// Schedules a task wait; false when the wait must not suspend (the engine is shutting down, `error` is set).
bool AddTaskWait(const WaitSpec& spec, const CancellationToken& token, TaskWaiter& waiter);

/// Awaiter of the loop waits inside tasks.
class LoopAwaiter {
public:
    LoopAwaiter(WaitSpec spec, CancellationToken token) : spec_(std::move(spec)), token_(std::move(token)) {}

    bool await_ready() {
        cancelledAtStart_ = token_.IsCancellationRequested();
        return cancelledAtStart_ || spec_.Satisfied();
    }
    bool await_suspend(std::coroutine_handle<> h) {
        waiter_.handle = h;
        return AddTaskWait(spec_, token_, waiter_);
    }
    void await_resume() {
        if (cancelledAtStart_) throw OperationCanceledException();
        if (waiter_.error) std::rethrow_exception(std::exchange(waiter_.error, nullptr));
    }

private:
    WaitSpec spec_;
    CancellationToken token_;
    TaskWaiter waiter_;
    bool cancelledAtStart_ = false;
};

}  // namespace detail

/// A wait for a loop phase, made by Delay, DelayFrame and Yield; awaitable in tasks and routines.
struct LoopWait {
    detail::WaitSpec spec;
    CancellationToken token;

    detail::LoopAwaiter operator co_await() const& { return {spec, token}; }
    detail::LoopAwaiter operator co_await() && { return {std::move(spec), std::move(token)}; }
};

// Waits for routines (they also work in tasks, resuming at the same phase).

/// Resumes after the next frame's Update.
struct NextFrame {
    detail::LoopAwaiter operator co_await() const;
};
/// Resumes after the Update of the count-th next frame; a count of 0 or less does not wait.
struct WaitFrames {
    int count = 1;
    detail::LoopAwaiter operator co_await() const;
};
/// Resumes in the next physics step.
struct NextPhysicsStep {
    detail::LoopAwaiter operator co_await() const;
};
/// Scaled seconds, resuming after Update; begun inside a physics step it counts physics time and resumes in a
/// physics step.
struct WaitSeconds {
    float seconds = 0;
    detail::LoopAwaiter operator co_await() const;
};
/// Unscaled real seconds, resuming after Update.
struct WaitRealSeconds {
    float seconds = 0;
    detail::LoopAwaiter operator co_await() const;
};
/// Resumes once the predicate holds: checked when the wait begins and then each time the phase runs.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate, LoopTiming timing = LoopTiming::Update,
                       CancellationToken token = {})
        : predicate(std::move(predicate)), timing(timing), token(std::move(token)) {}

    std::function<bool()> predicate;
    LoopTiming timing;
    CancellationToken token;
    detail::LoopAwaiter operator co_await() const;
};
/// Resumes at the end of this frame (of the next one when this frame's end has passed).
struct WaitEndOfFrame {
    detail::LoopAwaiter operator co_await() const;
};

/// Ends in the first run of the chosen phase once the time on the clock has passed. Seconds of 0 or less end in
/// the phase's next run in a later frame (a later step at LoopTiming::PhysicsStep).
LoopWait Delay(float seconds, DelayClock clock = DelayClock::Scaled, LoopTiming timing = LoopTiming::Update,
               CancellationToken token = {});
LoopWait Delay(float seconds, CancellationToken token);
/// Ends in the chosen phase after count frames (physics steps at LoopTiming::PhysicsStep).
LoopWait DelayFrame(int count, LoopTiming timing = LoopTiming::Update, CancellationToken token = {});
/// Ends in the chosen phase of the next frame (the next physics step at LoopTiming::PhysicsStep).
LoopWait Yield(LoopTiming timing = LoopTiming::Update, CancellationToken token = {});
LoopWait Yield(CancellationToken token);

namespace detail {
inline WaitSpec ToSpec(const NextFrame&) { return TicksSpec(1, LoopTiming::Update); }
inline WaitSpec ToSpec(const WaitFrames& w) { return TicksSpec(w.count, LoopTiming::Update); }
inline WaitSpec ToSpec(const NextPhysicsStep&) { return TicksSpec(1, LoopTiming::PhysicsStep); }
WaitSpec ToSpec(const WaitSeconds& w);
WaitSpec ToSpec(const WaitRealSeconds& w);
WaitSpec ToSpec(const WaitUntil& w);
inline WaitSpec ToSpec(const WaitEndOfFrame&) {
    WaitSpec s;
    s.kind = WaitSpec::Kind::NextRun;
    s.timing = LoopTiming::EndOfFrame;
    return s;
}
inline const WaitSpec& ToSpec(const LoopWait& w) { return w.spec; }
}  // namespace detail

}  // namespace engine

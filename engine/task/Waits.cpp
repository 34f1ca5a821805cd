/*
 * Turns the wait values a task awaits into a WaitSpec and hands that spec to the scheduler.
 * Awaiting one builds a LoopAwaiter, which asks Satisfied first and calls AddTaskWait when the
 * coroutine has to suspend. Delay, DelayFrame and Yield instead return a LoopWait that makes its
 * awaiter later, when it is awaited.
 */
#include "engine/task/Waits.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/TaskScheduler.h"

namespace engine {
namespace detail {

// Runs in await_ready, before anything is scheduled, so true lets the coroutine carry on without
// suspending. The predicate's first check happens here, and whatever it throws comes out of the
// co_await.
bool WaitSpec::Satisfied() const {
    switch (kind) {
        case Kind::Ticks:
            return ticks <= 0;
        case Kind::Predicate:
            if (!predicate) throw std::invalid_argument("WaitUntil needs a predicate.");
            return predicate();
        case Kind::NextRun:
        case Kind::Seconds:
            // Even a wait of 0 seconds suspends, so a loop that awaits Delay(0) still gives way to
            // the frame.
            return false;
    }
    return false;
}

WaitSpec SecondsSpec(float seconds, DelayClock clock, LoopTiming timing) {
    if (std::isnan(seconds)) {
        // A NaN duration would never be reached.
        Log::Error("A wait of NaN seconds waits for the next frame instead.");
        seconds = 0;
    }
    WaitSpec s;
    s.kind = WaitSpec::Kind::Seconds;
    s.timing = timing;
    s.clock = clock;
    // Zero and negative durations become 0, while positive infinity passes through.
    s.seconds = seconds > 0 ? seconds : 0;
    return s;
}

// On false the coroutine does not suspend, and await_resume rethrows waiter.error at once. On true
// the scheduler holds the waiter's address, so the waiter must stay in place until it is resumed.
bool AddTaskWait(const WaitSpec& spec, const CancellationToken& token, TaskWaiter& waiter) {
    TaskScheduler& scheduler = TaskScheduler::Current();
    if (scheduler.ShuttingDown()) {
        waiter.error = std::make_exception_ptr(OperationCanceledException());
        return false;
    }
    scheduler.AddWait(spec, token, nullptr, &waiter);
    return true;
}

// The phase is picked when the wait is awaited, not when the WaitSeconds is built.
WaitSpec ToSpec(const WaitSeconds& w) {
    return SecondsSpec(w.seconds, DelayClock::Scaled,
                       Time::InPhysicsStep() ? LoopTiming::PhysicsStep : LoopTiming::Update);
}
WaitSpec ToSpec(const WaitRealSeconds& w) { return SecondsSpec(w.seconds, DelayClock::Realtime, LoopTiming::Update); }
WaitSpec ToSpec(const WaitUntil& w) {
    WaitSpec s;
    s.kind = WaitSpec::Kind::Predicate;
    s.timing = w.timing;
    s.predicate = w.predicate;
    return s;
}

}  // namespace detail

detail::LoopAwaiter NextFrame::operator co_await() const { return {detail::ToSpec(*this), {}}; }
detail::LoopAwaiter WaitFrames::operator co_await() const { return {detail::ToSpec(*this), {}}; }
detail::LoopAwaiter NextPhysicsStep::operator co_await() const { return {detail::ToSpec(*this), {}}; }
detail::LoopAwaiter WaitSeconds::operator co_await() const { return {detail::ToSpec(*this), {}}; }
detail::LoopAwaiter WaitRealSeconds::operator co_await() const { return {detail::ToSpec(*this), {}}; }
// The token travels beside the spec, because WaitSpec has no place for it.
detail::LoopAwaiter WaitUntil::operator co_await() const { return {detail::ToSpec(*this), token}; }
detail::LoopAwaiter WaitEndOfFrame::operator co_await() const { return {detail::ToSpec(*this), {}}; }

LoopWait Delay(float seconds, DelayClock clock, LoopTiming timing, CancellationToken token) {
    return {detail::SecondsSpec(seconds, clock, timing), std::move(token)};
}

LoopWait Delay(float seconds, CancellationToken token) {
    return Delay(seconds, DelayClock::Scaled, LoopTiming::Update, std::move(token));
}

// A count of 0 or less is already satisfied, so awaiting it does not suspend unless the token is
// cancelled.
LoopWait DelayFrame(int count, LoopTiming timing, CancellationToken token) {
    return {detail::TicksSpec(count, timing), std::move(token)};
}

LoopWait Yield(LoopTiming timing, CancellationToken token) { return DelayFrame(1, timing, std::move(token)); }

LoopWait Yield(CancellationToken token) { return Yield(LoopTiming::Update, std::move(token)); }

}  // namespace engine

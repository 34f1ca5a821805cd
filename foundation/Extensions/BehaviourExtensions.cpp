/*
 * Runs callbacks later, repeatedly or along a 0 to 1 ramp, as engine routines started on a
 * behaviour. Each Call function builds the matching DoCall routine, hands it to Routines::Start
 * and returns the handle, which SafeStopRoutine can stop. Most ramps share DoLerpSteps and differ
 * only in the clock they name. The scaled variants add up frame or step deltas, while the
 * real-time waits, timer and ramp measure from a stored start instant. Where there is a completion
 * callback, it runs last, after the final value or tick.
 */
#include "foundation/Extensions/BehaviourExtensions.h"

#include "engine/core/Time.h"
#include "engine/task/Waits.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

/// Whole intervals in elapsed, held to a range where the tick number (this + 1) still fits an int.
int IntervalsPassed(float elapsed, float interval) {
    float k = elapsed / interval;
    // Written as a negated comparison so that NaN gives 0 as well as negative values.
    if (!(k >= 0.0f)) return 0;
    // As a float the limit rounds up to 2147483648, and the next float below it still fits an int,
    // so the cast underneath cannot overflow.
    if (k >= static_cast<float>(INT_MAX - 1)) return INT_MAX - 1;
    return static_cast<int>(k);
}

}  // namespace

// Only the handle decides what is stopped; the behaviour is not used.
void BehaviourExtensions::SafeStopRoutine(engine::Behaviour&, const engine::RoutineHandle& c) {
    engine::Routines::Stop(c);
}

// The routines take their callbacks by value, so the moved callback lives in the coroutine's own
// frame. With reference parameters it would dangle once this call returned.
engine::RoutineHandle BehaviourExtensions::CallWaitForOneFrame(engine::Behaviour& behaviour, Action act) {
    return engine::Routines::Start(behaviour, DoCallWaitForOneFrame(std::move(act)));
}

engine::RoutineHandle BehaviourExtensions::CallWaitForFrame(engine::Behaviour& behaviour, int frameCount, Action act) {
    return engine::Routines::Start(behaviour, DoCallWaitForFrame(frameCount, std::move(act)));
}

engine::RoutineHandle BehaviourExtensions::CallWaitForOnePhysicsStep(engine::Behaviour& behaviour, Action act) {
    return engine::Routines::Start(behaviour, DoCallWaitForOnePhysicsStep(std::move(act)));
}

engine::RoutineHandle BehaviourExtensions::CallWaitForPhysicsSteps(engine::Behaviour& behaviour, int frameCount,
                                                                   Action act) {
    return engine::Routines::Start(behaviour, DoCallWaitForPhysicsSteps(frameCount, std::move(act)));
}

engine::RoutineHandle BehaviourExtensions::CallWaitForSeconds(engine::Behaviour& behaviour, float seconds, Action act) {
    return engine::Routines::Start(behaviour, DoCallWaitForSeconds(seconds, std::move(act)));
}

// Unlike the overload without a FloatAction, which sleeps through one wait, this one reports the
// elapsed seconds every frame until the time is up.
engine::RoutineHandle BehaviourExtensions::CallWaitForSeconds(engine::Behaviour& behaviour, float seconds,
                                                              FloatAction act, Action callback) {
    return engine::Routines::Start(behaviour, DoCallWaitForSeconds(seconds, std::move(act), std::move(callback)));
}

// Passes a do-nothing progress callback, so only the completion is noticed.
engine::RoutineHandle BehaviourExtensions::CallWaitForRealTimeSeconds(engine::Behaviour& behaviour, float seconds,
                                                                      Action callback) {
    return CallWaitForRealTimeSeconds(behaviour, seconds, ActionExtensions::EmptyActionFloat, std::move(callback));
}

engine::RoutineHandle BehaviourExtensions::CallWaitForRealTimeSeconds(engine::Behaviour& behaviour, float seconds,
                                                                      FloatAction act, Action callback) {
    return engine::Routines::Start(behaviour,
                                   DoCallWaitForRealTimeSeconds(seconds, std::move(act), std::move(callback)));
}

engine::RoutineHandle BehaviourExtensions::CallLerp(engine::Behaviour& behaviour, float duration, FloatAction act,
                                                    Action callback) {
    return engine::Routines::Start(behaviour, DoCallLerp(duration, std::move(act), std::move(callback)));
}

engine::RoutineHandle BehaviourExtensions::CallFixedLerp(engine::Behaviour& behaviour, float duration, FloatAction act,
                                                         Action callback) {
    return engine::Routines::Start(behaviour, DoCallFixedLerp(duration, std::move(act), std::move(callback)));
}

engine::RoutineHandle BehaviourExtensions::CallFixedLerpRealTime(engine::Behaviour& behaviour, float duration,
                                                                 FloatAction act, Action callback) {
    return engine::Routines::Start(behaviour, DoCallFixedLerpRealTime(duration, std::move(act), std::move(callback)));
}

engine::RoutineHandle BehaviourExtensions::CallLerpSmooth(engine::Behaviour& behaviour, float duration, FloatAction act,
                                                          Action callback) {
    return engine::Routines::Start(behaviour, DoCallLerpSmooth(duration, std::move(act), std::move(callback)));
}

engine::RoutineHandle BehaviourExtensions::CallLerpRealtime(engine::Behaviour& behaviour, float duration,
                                                            FloatAction act, Action callback) {
    return engine::Routines::Start(behaviour, DoCallLerpRealtime(duration, std::move(act), std::move(callback)));
}

// A firstTime of 0 means that the first tick comes after one full interval.
engine::RoutineHandle BehaviourExtensions::CallTimer(engine::Behaviour& behaviour, float seconds, float interval,
                                                     IntAction action) {
    return CallTimer(behaviour, seconds, 0.0f, interval, std::move(action), ActionExtensions::EmptyAction);
}

engine::RoutineHandle BehaviourExtensions::CallTimer(engine::Behaviour& behaviour, float seconds, float interval,
                                                     IntAction action, Action callback) {
    return CallTimer(behaviour, seconds, 0.0f, interval, std::move(action), std::move(callback));
}

// firstTime is time already credited to the first interval, not a delay. With interval 1 and
// firstTime 0.75 the first tick is due after 0.25 seconds, and later ticks are a full interval
// apart.
engine::RoutineHandle BehaviourExtensions::CallTimer(engine::Behaviour& behaviour, float seconds, float firstTime,
                                                     float interval, IntAction action) {
    return CallTimer(behaviour, seconds, firstTime, interval, std::move(action), ActionExtensions::EmptyAction);
}

engine::RoutineHandle BehaviourExtensions::CallTimer(engine::Behaviour& behaviour, float seconds, float firstTime,
                                                     float interval, IntAction action, Action callback) {
    return engine::Routines::Start(behaviour,
                                   DoCallTimer(seconds, firstTime, interval, std::move(action), std::move(callback)));
}

engine::RoutineHandle BehaviourExtensions::CallTimerRealtime(engine::Behaviour& behaviour, float seconds,
                                                             float interval, IntAction action, Action callback) {
    return engine::Routines::Start(behaviour,
                                   DoCallTimerRealtime(seconds, interval, std::move(action), std::move(callback)));
}

// Not a coroutine itself: it returns the routine made by DoLerpSteps, as do the next three, so the
// clock is the only difference between them.
engine::Routine BehaviourExtensions::DoCallLerp(float duration, FloatAction act, Action callback) {
    return DoLerpSteps(duration, std::move(act), std::move(callback), LerpClock::FrameDelta);
}

engine::Routine BehaviourExtensions::DoCallFixedLerp(float duration, FloatAction act, Action callback) {
    return DoLerpSteps(duration, std::move(act), std::move(callback), LerpClock::PhysicsStep);
}

engine::Routine BehaviourExtensions::DoCallFixedLerpRealTime(float duration, FloatAction act, Action callback) {
    return DoLerpSteps(duration, std::move(act), std::move(callback), LerpClock::UnscaledPhysicsStep);
}

engine::Routine BehaviourExtensions::DoCallLerpSmooth(float duration, FloatAction act, Action callback) {
    return DoLerpSteps(duration, std::move(act), std::move(callback), LerpClock::SmoothDelta);
}

// Has its own loop because progress comes from the distance to a start instant rather than from
// summed deltas, so neither the time scale nor accumulated rounding affects it.
engine::Routine BehaviourExtensions::DoCallLerpRealtime(float duration, FloatAction act, Action callback) {
    // Calling an empty std::function throws, so empty callbacks are replaced once, before the
    // first use.
    act = ActionExtensions::OrEmpty(std::move(act));
    callback = ActionExtensions::OrEmpty(std::move(callback));
    const double start = engine::Time::RealtimeSinceStartup();
    act(0.0f);
    for (;;) {
        co_await engine::NextFrame{};
        const float elapsed = static_cast<float>(engine::Time::RealtimeSinceStartup() - start);
        // Tested before the division below, so a duration of 0 ends here on the first resumed
        // frame and never divides by zero.
        if (elapsed >= duration) {
            act(1.0f);
            callback();
            co_return;
        }
        act(elapsed / duration);
    }
}

engine::Routine BehaviourExtensions::DoCallWaitForOneFrame(Action act) {
    act = ActionExtensions::OrEmpty(std::move(act));
    co_await engine::NextFrame{};
    act();
}

// A frameCount of 0 or less skips the loop, and act runs without waiting for a frame.
engine::Routine BehaviourExtensions::DoCallWaitForFrame(int frameCount, Action act) {
    act = ActionExtensions::OrEmpty(std::move(act));
    for (int resumes = 0; resumes < frameCount; ++resumes) co_await engine::NextFrame{};
    act();
}

engine::Routine BehaviourExtensions::DoCallWaitForOnePhysicsStep(Action act) {
    act = ActionExtensions::OrEmpty(std::move(act));
    co_await engine::NextPhysicsStep{};
    act();
}

// Counts physics steps rather than frames, despite the parameter's name; 0 or less means no wait.
engine::Routine BehaviourExtensions::DoCallWaitForPhysicsSteps(int frameCount, Action act) {
    act = ActionExtensions::OrEmpty(std::move(act));
    for (int resumes = 0; resumes < frameCount; ++resumes) co_await engine::NextPhysicsStep{};
    act();
}

engine::Routine BehaviourExtensions::DoCallWaitForSeconds(float seconds, Action act) {
    act = ActionExtensions::OrEmpty(std::move(act));
    co_await engine::WaitSeconds{seconds};
    act();
}

// Passes elapsed seconds to act, not a fraction, and does not clamp the last value. With seconds 1
// and frames of 0.4, act gets 0, 0.4, 0.8 and about 1.2, and then callback runs. Even with seconds
// 0 it waits one frame before finishing.
engine::Routine BehaviourExtensions::DoCallWaitForSeconds(float seconds, FloatAction act, Action callback) {
    act = ActionExtensions::OrEmpty(std::move(act));
    callback = ActionExtensions::OrEmpty(std::move(callback));
    float t = 0.0f;
    act(t);
    for (;;) {
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
        act(t);
        if (t >= seconds) {
            callback();
            co_return;
        }
    }
}

// As the scaled version, but the last value passed to act is exactly seconds, however late the
// final frame comes.
engine::Routine BehaviourExtensions::DoCallWaitForRealTimeSeconds(float seconds, FloatAction act, Action callback) {
    act = ActionExtensions::OrEmpty(std::move(act));
    callback = ActionExtensions::OrEmpty(std::move(callback));
    const double start = engine::Time::RealtimeSinceStartup();
    act(0.0f);
    for (;;) {
        co_await engine::NextFrame{};
        const float elapsed = static_cast<float>(engine::Time::RealtimeSinceStartup() - start);
        if (elapsed >= seconds) {
            act(seconds);
            callback();
            co_return;
        }
        act(elapsed);
    }
}

// Keeps two sums of the same frame delta: t decides when the timer ends, and timer holds the time
// not yet turned into ticks. The counter starts at 1 and is raised before each call, so the first
// tick reports 2.
engine::Routine BehaviourExtensions::DoCallTimer(float seconds, float firstTime, float interval, IntAction action,
                                                 Action callback) {
    action = ActionExtensions::OrEmpty(std::move(action));
    callback = ActionExtensions::OrEmpty(std::move(callback));
    float t = 0.0f;
    float timer = firstTime;
    int counter = 1;
    for (;;) {
        co_await engine::NextFrame{};
        const float delta = engine::Time::DeltaTime();
        t += delta;
        timer += delta;
        if (interval <= 0.0f) {
            // No interval to count down: one tick per frame instead of endless ticks.
            timer = 0.0f;
            action(++counter);
        } else {
            // A long frame makes up for every interval it covered. With interval 0.5, timer 0 and
            // a frame of 1.25, action runs twice and 0.25 is carried over, so ticks do not drift.
            while (timer >= interval) {
                const float rest = timer - interval;
                // An interval below the timer's precision would never count down.
                timer = rest < timer ? rest : 0.0f;
                action(++counter);
            }
        }
        // Checked after the ticks, so a tick due in the last frame still runs before callback.
        if (t >= seconds) {
            callback();
            co_return;
        }
    }
}

// Reports tick 1 at once and then the number of whole intervals passed plus one. Unlike
// DoCallTimer, it makes at most one call per frame, so a long frame skips numbers: with interval
// 1, going from 0.9 to 3.5 seconds calls action(4) directly after action(1).
engine::Routine BehaviourExtensions::DoCallTimerRealtime(float seconds, float interval, IntAction action,
                                                         Action callback) {
    action = ActionExtensions::OrEmpty(std::move(action));
    callback = ActionExtensions::OrEmpty(std::move(callback));
    const double start = engine::Time::RealtimeSinceStartup();
    int counter = 0;
    action(1);
    for (;;) {
        co_await engine::NextFrame{};
        // Subtracted as doubles and only then narrowed, because a float could not hold a large
        // uptime finely enough to show short steps.
        const float elapsed = static_cast<float>(engine::Time::RealtimeSinceStartup() - start);
        // Without an interval every frame counts as one.
        const int k = interval > 0.0f ? IntervalsPassed(elapsed, interval) : std::min(counter + 1, INT_MAX - 1);
        // counter holds the last reported interval count, so frames within the same interval stay
        // silent.
        if (k != counter) {
            counter = k;
            action(k + 1);
        }
        if (elapsed >= seconds) {
            callback();
            co_return;
        }
    }
}

// Shared ramp: act gets 0 first, then a growing fraction after each wait, then exactly 1, followed
// by callback. At least one wait separates the 0 from the 1, even with a duration of 0.
engine::Routine BehaviourExtensions::DoLerpSteps(float duration, FloatAction act, Action callback, LerpClock clock) {
    act = ActionExtensions::OrEmpty(std::move(act));
    callback = ActionExtensions::OrEmpty(std::move(callback));
    // The clock chooses both what to wait for and which delta to add; the two must agree, or the
    // ramp would add step lengths at frame rate or the reverse.
    const bool physics = clock == LerpClock::PhysicsStep || clock == LerpClock::UnscaledPhysicsStep;
    float t = 0.0f;
    act(t);
    for (;;) {
        if (physics) {
            co_await engine::NextPhysicsStep{};
        } else {
            co_await engine::NextFrame{};
        }
        // Read after the wait, so it belongs to the frame or step that has just resumed the
        // routine.
        float delta = 0.0f;
        switch (clock) {
            case LerpClock::FrameDelta:
                delta = engine::Time::DeltaTime();
                break;
            case LerpClock::SmoothDelta:
                delta = engine::Time::SmoothDeltaTime();
                break;
            case LerpClock::PhysicsStep:
                // With a fixed step of 0.02 and a time scale of 0.5, each step adds 0.01 seconds,
                // so a one-second ramp takes about 100 steps.
                delta = engine::Time::FixedDeltaTime() * engine::Time::TimeScale();
                break;
            case LerpClock::UnscaledPhysicsStep:
                // Leaves the time scale out: the same ramp takes about 50 steps at any scale.
                delta = engine::Time::FixedDeltaTime();
                break;
        }
        // t is a fraction of the duration, not seconds: a delta of 0.5 with duration 2 adds 0.25.
        t += delta / duration;
        // A duration of 0 or less would never reach 1 (or reach it through NaN): it ends at once.
        if (t >= 1.0f || !(duration > 0.0f)) {
            // Passes 1 rather than t, which may have overshot, so the receiver ends exactly on its
            // target.
            act(1.0f);
            callback();
            co_return;
        }
        act(t);
    }
}

#pragma once

#include "engine/core/Component.h"
#include "engine/task/Routine.h"
#include "foundation/Extensions/ActionExtensions.h"

#include <functional>

/// Routines started on a behaviour that call back later or over time. Each starter runs the routine's first step
/// inside the call and returns its handle (empty when the owner cannot run routines). A routine ends with its last
/// step, when stopped, or when its owner is destroyed or deactivated; after that nothing of it is called. An empty
/// callback is taken as left out and replaced by the shared empty one.
class BehaviourExtensions {
public:
    using Action = std::function<void()>;
    using FloatAction = std::function<void(float)>;
    using IntAction = std::function<void(int)>;

    /// Stops the routine; nothing for an empty or finished handle.
    static void SafeStopRoutine(engine::Behaviour& behaviour, const engine::RoutineHandle& c);

    /// act after the next frame's update.
    static engine::RoutineHandle CallWaitForOneFrame(engine::Behaviour& behaviour, Action act);
    /// act after frameCount frames; at once when frameCount ≤ 0.
    static engine::RoutineHandle CallWaitForFrame(engine::Behaviour& behaviour, int frameCount, Action act);
    /// act after the next physics step.
    static engine::RoutineHandle CallWaitForOnePhysicsStep(engine::Behaviour& behaviour, Action act);
    /// act after frameCount physics steps; at once when frameCount ≤ 0.
    static engine::RoutineHandle CallWaitForPhysicsSteps(engine::Behaviour& behaviour, int frameCount, Action act);
    /// act once seconds of scaled time have passed.
    static engine::RoutineHandle CallWaitForSeconds(engine::Behaviour& behaviour, float seconds, Action act);
    /// act with the accumulated scaled seconds each frame (from 0, not clamped), then callback.
    static engine::RoutineHandle CallWaitForSeconds(engine::Behaviour& behaviour, float seconds, FloatAction act,
                                                    Action callback);
    static engine::RoutineHandle CallWaitForRealTimeSeconds(engine::Behaviour& behaviour, float seconds,
                                                            Action callback);
    /// act with the elapsed real seconds each frame (exactly seconds last), then callback.
    static engine::RoutineHandle CallWaitForRealTimeSeconds(engine::Behaviour& behaviour, float seconds,
                                                            FloatAction act, Action callback);

    // Progress from 0 to 1 over duration: act(0) at once, exactly act(1) last, then callback. A duration of 0 or
    // less ends at the first resume.
    /// Scaled frame delta.
    static engine::RoutineHandle CallLerp(engine::Behaviour& behaviour, float duration, FloatAction act,
                                          Action callback = ActionExtensions::EmptyAction);
    /// Physics step length, scaled by the time scale.
    static engine::RoutineHandle CallFixedLerp(engine::Behaviour& behaviour, float duration, FloatAction act,
                                               Action callback = ActionExtensions::EmptyAction);
    /// Physics step length, not scaled.
    static engine::RoutineHandle CallFixedLerpRealTime(engine::Behaviour& behaviour, float duration, FloatAction act,
                                                       Action callback = ActionExtensions::EmptyAction);
    /// Smoothed frame delta.
    static engine::RoutineHandle CallLerpSmooth(engine::Behaviour& behaviour, float duration, FloatAction act,
                                                Action callback = ActionExtensions::EmptyAction);
    /// Real time.
    static engine::RoutineHandle CallLerpRealtime(engine::Behaviour& behaviour, float duration, FloatAction act,
                                                  Action callback = ActionExtensions::EmptyAction);

    /// Ticks numbered from 2, the first one interval − firstTime seconds (scaled) after the start; all ticks due
    /// within a frame are delivered in it. callback once seconds have passed. An interval of 0 or less ticks once
    /// per frame.
    static engine::RoutineHandle CallTimer(engine::Behaviour& behaviour, float seconds, float interval,
                                           IntAction action);
    static engine::RoutineHandle CallTimer(engine::Behaviour& behaviour, float seconds, float interval,
                                           IntAction action, Action callback);
    static engine::RoutineHandle CallTimer(engine::Behaviour& behaviour, float seconds, float firstTime, float interval,
                                           IntAction action);
    static engine::RoutineHandle CallTimer(engine::Behaviour& behaviour, float seconds, float firstTime, float interval,
                                           IntAction action, Action callback);
    /// Ticks on real time: action(1) at once, then at most one call per frame with the newest interval number + 1.
    /// An interval of 0 or less ticks once per frame.
    static engine::RoutineHandle CallTimerRealtime(engine::Behaviour& behaviour, float seconds, float interval,
                                                   IntAction action, Action callback);

    // The lerp routines themselves, for running inside a routine of one's own.
    static engine::Routine DoCallLerp(float duration, FloatAction act, Action callback = ActionExtensions::EmptyAction);
    static engine::Routine DoCallFixedLerp(float duration, FloatAction act,
                                           Action callback = ActionExtensions::EmptyAction);
    static engine::Routine DoCallFixedLerpRealTime(float duration, FloatAction act,
                                                   Action callback = ActionExtensions::EmptyAction);
    static engine::Routine DoCallLerpSmooth(float duration, FloatAction act,
                                            Action callback = ActionExtensions::EmptyAction);
    static engine::Routine DoCallLerpRealtime(float duration, FloatAction act,
                                              Action callback = ActionExtensions::EmptyAction);

private:
    enum class LerpClock { FrameDelta, SmoothDelta, PhysicsStep, UnscaledPhysicsStep };

    static engine::Routine DoCallWaitForOneFrame(Action act);
    static engine::Routine DoCallWaitForFrame(int frameCount, Action act);
    static engine::Routine DoCallWaitForOnePhysicsStep(Action act);
    static engine::Routine DoCallWaitForPhysicsSteps(int frameCount, Action act);
    static engine::Routine DoCallWaitForSeconds(float seconds, Action act);
    static engine::Routine DoCallWaitForSeconds(float seconds, FloatAction act, Action callback);
    static engine::Routine DoCallWaitForRealTimeSeconds(float seconds, FloatAction act, Action callback);
    static engine::Routine DoCallTimer(float seconds, float firstTime, float interval, IntAction action,
                                       Action callback);
    static engine::Routine DoCallTimerRealtime(float seconds, float interval, IntAction action, Action callback);
    static engine::Routine DoLerpSteps(float duration, FloatAction act, Action callback, LerpClock clock);
};

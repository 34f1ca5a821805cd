#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/task/LoopTiming.h"
#include "engine/task/Task.h"
#include "foundation/Utility/Timer/MyDestroyTrigger.h"

#include <functional>

namespace MyLib::Utility {

/// Measures a run of a given length on the scaled or unscaled clock, stepping at a loop phase with a callback at
/// each step and one at completion. Bound to a scene object through its MyDestroyTrigger: every timer of that
/// object stops (silently) when the object is destroyed or when any of them starts or clears. Main thread only.
class SimpleTimer {
public:
    using UpdateCallback = std::function<void(SimpleTimer&)>;
    using CompleteCallback = std::function<void()>;

    explicit SimpleTimer(engine::SceneObject& go, engine::LoopTiming timing = engine::LoopTiming::Update);
    /// Clears the timer, which stops every timer bound to the same object.
    ~SimpleTimer();
    // The running loop refers to this timer.
    SimpleTimer(const SimpleTimer&) = delete;
    SimpleTimer& operator=(const SimpleTimer&) = delete;

    /// Length of the run in seconds; −1 for an endless run, 0 when idle.
    float EndTime() const { return _endTime; }
    /// Factor applied to every delta.
    float TimeScale() const { return _timeScale; }
    void TimeScale(float value) { _timeScale = value; }
    float ElapsedTime() const { return _elapsedTime; }

    /// The clock's delta as read now (the physics step inside the physics phase), times TimeScale.
    float DeltaTime() const;
    float ElapsedTimeRatio() const { return _elapsedTime / _endTime; }
    float RemainingTime() const;
    float RemainingTimeRatio() const { return RemainingTime() / _endTime; }
    bool IsComplete() const { return _endTime >= 0.0f && _elapsedTime >= _endTime; }

    // Each start ends the running loops of every timer bound to the same object. The first step (ElapsedTime 0)
    // runs inside the call; onComplete comes one step after the step that reaches the end. A run of length 0
    // completes at once without a step. Empty callbacks are skipped.
    /// Endless, on the scaled clock.
    void StartTimer();
    void StartTimer(float endTime, CompleteCallback onComplete = {});
    void StartTimer(float endTime, UpdateCallback onUpdate, CompleteCallback onComplete = {});
    /// Endless, on the unscaled clock.
    void StartTimerUnscaled();
    void StartTimerUnscaled(float endTime, CompleteCallback onComplete = {});
    void StartTimerUnscaled(float endTime, UpdateCallback onUpdate, CompleteCallback onComplete = {});
    /// Stops the loops bound to the object and returns to idle.
    void ClearTimer();

    /// onComplete in the first update phase after time seconds of scaled time; nothing when go is destroyed first.
    static void Delay(engine::SceneObject& go, float time, CompleteCallback onComplete);

private:
    float NowTime() const;
    void StartTimerCore(float endTime, bool unscaled, UpdateCallback onUpdate, CompleteCallback onComplete);
    void UpdateTimer();
    engine::Task<void> TimerLoop(UpdateCallback onUpdate, CompleteCallback onComplete);

    bool _isUnscaled = false;
    float _startTime = 0.0f;
    float _endTime = 0.0f;
    float _timeScale = 1.0f;
    float _elapsedTime = 0.0f;
    engine::Ptr<MyDestroyTrigger> _destroyTrigger;
    engine::LoopTiming _timing;
};

}  // namespace MyLib::Utility

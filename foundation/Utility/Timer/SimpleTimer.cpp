#include "foundation/Utility/Timer/SimpleTimer.h"

#include "engine/core/Time.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Waits.h"

#include <cmath>
#include <limits>
#include <utility>

namespace MyLib::Utility {

namespace {

engine::Task<void> DelayCore(engine::CancellationToken token, float time, SimpleTimer::CompleteCallback onComplete) {
    co_await engine::Delay(time, engine::DelayClock::Scaled, engine::LoopTiming::Update, token);
    if (onComplete) onComplete();
}

}  // namespace

SimpleTimer::SimpleTimer(engine::SceneObject& go, engine::LoopTiming timing)
    : _destroyTrigger(go.GetOrAddComponent<MyDestroyTrigger>()), _timing(timing) {}

SimpleTimer::~SimpleTimer() { ClearTimer(); }

float SimpleTimer::NowTime() const {
    return _isUnscaled ? engine::Time::UnscaledTime() : engine::Time::TimeSinceStart();
}

float SimpleTimer::DeltaTime() const {
    return (_isUnscaled ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime()) * _timeScale;
}

float SimpleTimer::RemainingTime() const {
    const float remaining = _endTime - _elapsedTime;
    return remaining < 0.0f ? 0.0f : remaining;
}

void SimpleTimer::StartTimer() { StartTimerCore(-1.0f, false, {}, {}); }

void SimpleTimer::StartTimer(float endTime, CompleteCallback onComplete) {
    StartTimerCore(endTime, false, {}, std::move(onComplete));
}

void SimpleTimer::StartTimer(float endTime, UpdateCallback onUpdate, CompleteCallback onComplete) {
    StartTimerCore(endTime, false, std::move(onUpdate), std::move(onComplete));
}

void SimpleTimer::StartTimerUnscaled() { StartTimerCore(-1.0f, true, {}, {}); }

void SimpleTimer::StartTimerUnscaled(float endTime, CompleteCallback onComplete) {
    StartTimerCore(endTime, true, {}, std::move(onComplete));
}

void SimpleTimer::StartTimerUnscaled(float endTime, UpdateCallback onUpdate, CompleteCallback onComplete) {
    StartTimerCore(endTime, true, std::move(onUpdate), std::move(onComplete));
}

void SimpleTimer::ClearTimer() {
    if (MyDestroyTrigger* trigger = _destroyTrigger.Get()) trigger->Cancel();
    _startTime = 0.0f;
    _endTime = 0.0f;
    _elapsedTime = 0.0f;
}

void SimpleTimer::Delay(engine::SceneObject& go, float time, CompleteCallback onComplete) {
    DelayCore(engine::CancellationToken::BoundTo(go), time, std::move(onComplete)).Forget();
}

void SimpleTimer::StartTimerCore(float endTime, bool unscaled, UpdateCallback onUpdate, CompleteCallback onComplete) {
    ClearTimer();
    _isUnscaled = unscaled;
    _endTime = endTime;
    _startTime = NowTime();
    _elapsedTime = 0.0f;
    if (std::fabs(_endTime) < std::numeric_limits<float>::denorm_min()) {
        if (onComplete) onComplete();
        return;
    }
    // A callback's exception ends the loop and is reported as unobserved.
    TimerLoop(std::move(onUpdate), std::move(onComplete)).Forget();
}

void SimpleTimer::UpdateTimer() {
    if (NowTime() == _startTime) return;
    const float sum = _elapsedTime + DeltaTime();
    _elapsedTime = _endTime > 0.0f && _endTime < sum ? _endTime : sum;
}

engine::Task<void> SimpleTimer::TimerLoop(UpdateCallback onUpdate, CompleteCallback onComplete) {
    // Kept in the frame: once the token is cancelled or the trigger is gone this timer may be gone too, so the loop
    // touches no member after that. The token is the one of this run; a later start or clear cancels it, so a
    // restart from inside a callback cannot leave this loop running beside the new one.
    const engine::Ptr<MyDestroyTrigger> trigger = _destroyTrigger;
    if (!trigger) co_return;
    const engine::CancellationToken token = trigger->CancellationToken();
    const engine::LoopTiming timing = _timing;
    while (!IsComplete()) {
        UpdateTimer();
        if (onUpdate) {
            onUpdate(*this);
            if (token.IsCancellationRequested() || !trigger) co_return;
        }
        bool cancelled = false;
        try {
            co_await engine::Yield(timing, token);
        } catch (const engine::OperationCanceledException&) {
            cancelled = true;
        }
        // A trigger destroyed without its destroy callback (its object never woke) ends the loop as well.
        if (cancelled || !trigger) co_return;
    }
    if (!token.IsCancellationRequested() && onComplete) onComplete();
}

}  // namespace MyLib::Utility

/*
 * Counts the pauses held by dialogs: the first stops time and the last Restore brings it back, so
 * callers must pair the two. The scale comes back from the director's manager, or from PauseState
 * when there is no director.
 */
#include "game/Common/UI/Dialog/DialogTimePause.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/Common/Director.h"

namespace Project::Common {

namespace {

struct PauseState : engine::EngineService {
    int pausedDialogs = 0;
    // Used when there is no director to keep the scale.
    float fallbackScale = 1.f;
};

PauseState& State() { return engine::Engine::Current().Service<PauseState>(); }

}  // namespace

void DialogTimePause::Pause() {
    PauseState& state = State();
    if (state.pausedDialogs++ > 0) return;
    if (Director* director = Director::Instance()) {
        director->TimeScale().Pause();
    } else {
        state.fallbackScale = engine::Time::TimeScale();
        engine::Time::TimeScale(0.f);
    }
}

void DialogTimePause::Restore() {
    PauseState& state = State();
    // Zero is tested before the decrement, so a stray Restore cannot push the count below 0. With
    // two dialogs, 2 to 1 returns here and 1 to 0 goes on to restore.
    if (state.pausedDialogs == 0 || --state.pausedDialogs > 0) return;
    if (Director* director = Director::Instance()) {
        engine::Time::TimeScale(director->TimeScale()._time);
    } else {
        engine::Time::TimeScale(state.fallbackScale);
    }
}

int DialogTimePause::PausedDialogs() { return State().pausedDialogs; }

}  // namespace Project::Common

/*
 * Forwards five animator state callbacks to events, one event for each. The class keeps no state
 * besides the events, and the order of calls is up to the animator.
 */
#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

/// Raises content-bound events at the moments of the animator state that carries it.
class SMBEventReceiver : public engine::StateMachineBehaviour {
    ENGINE_TYPE_NAME("SMBEventReceiver")

public:
    // The animator, state info and layer index are dropped, so handlers receive no arguments and
    // cannot tell from the call which layer raised it.
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override { onStateEnter.Invoke(); }
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) override { onStateUpdate.Invoke(); }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) override { onStateExit.Invoke(); }
    void OnStateMove(engine::Animator&, const engine::AnimatorStateInfo&, int) override { onStateMove.Invoke(); }
    void OnStateIK(engine::Animator&, const engine::AnimatorStateInfo&, int) override { onStateIK.Invoke(); }

    // Public because the type registration takes their member pointers.
    engine::BindableEvent<> onStateEnter;
    engine::BindableEvent<> onStateExit;
    engine::BindableEvent<> onStateUpdate;
    engine::BindableEvent<> onStateMove;
    engine::BindableEvent<> onStateIK;
};

#pragma once

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;

/// Script attached to a state of an animator controller (not to a scene object). Each animator makes its own
/// instances from the controller. Callbacks run in the animation phase of the frame.
class StateMachineBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    /// Each update of the state while the animator applies root motion.
    virtual void OnStateMove(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    /// Each update of the state on a layer with the IK pass switched on.
    virtual void OnStateIK(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};

}  // namespace engine

#pragma once

#include "engine/animation/Animator.h"
#include "foundation/Extensions/ActionExtensions.h"

#include <functional>
#include <string>

namespace MyLib::Extensions {

/// Waits on an animator's state, bound to the life of its scene object.
class AnimatorExtensions {
public:
    /// Returns at once; from the next frame on, checks once per frame whether layer 0's current state is
    /// nextStateName and then calls onComplete. Nothing is called when the object or the animator goes first.
    static void WaitForStateChange(engine::Animator& animator, std::string nextStateName,
                                   std::function<void()> onComplete = ActionExtensions::EmptyAction);
    /// Plays stateName (first layer that has it, keeping its time), then waits as WaitForStateChange does.
    static void PlayAndWaitForStateChange(engine::Animator& animator, const std::string& stateName,
                                          std::string nextStateName,
                                          std::function<void()> onComplete = ActionExtensions::EmptyAction);
};

}  // namespace MyLib::Extensions

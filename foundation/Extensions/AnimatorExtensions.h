#pragma once

#include "engine/animation/Animator.h"

#include <functional>

/// Lookups of the state-machine behaviours an animator made from its controller.
class AnimatorExtensions {
public:
    /// Calls func with the animator's first live state-machine behaviour of type T and returns true; false
    /// when there is none.
    template <class T>
    static bool FindBehaviour(const engine::Animator& t, const std::function<void(T&)>& func) {
        T* behaviour = t.GetBehaviour<T>();
        if (!behaviour || behaviour->IsDestroying()) return false;
        if (func) func(*behaviour);
        return true;
    }
};

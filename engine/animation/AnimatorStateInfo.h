#pragma once

#include <string_view>

#include "engine/animation/AnimationHash.h"

namespace engine {

/// What a layer is playing. All zero when there is no such state (no next state outside a transition).
struct AnimatorStateInfo {
    int shortNameHash = 0;
    /// Hash of "LayerName.StateName".
    int fullPathHash = 0;
    /// Time in the state divided by its length: the integer part counts completed loops; it keeps growing
    /// past 1 in a state that does not loop.
    float normalizedTime = 0;
    /// Seconds of one pass (the clip's length; 1 for a state without a clip or with an empty one).
    float length = 0;
    float speed = 0;
    bool loop = false;

    /// True for the state's short name or its "LayerName.StateName" path.
    bool IsName(std::string_view name) const {
        int h = AnimationHash(name);
        return h != 0 && (h == shortNameHash || h == fullPathHash);
    }
};

}  // namespace engine

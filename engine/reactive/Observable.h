#pragma once

#include <cstdint>

#include "engine/reactive/Stream.h"

namespace engine {

class SceneObject;

/// Sources of streams driven by the engine loop. Each value is the number of ticks before it (0, 1, 2, ...).
/// A source ticks at every run of its point of the frame from the moment of subscription on.
class Observable {
public:
    /// After behaviours' Update (after the update-phase tweens), every frame.
    static Stream<int64_t> EveryUpdate();
    /// Only while the object is active in the hierarchy; the subscription ends when it is destroyed.
    static Stream<int64_t> EveryUpdate(SceneObject& object);
    /// At the end of the frame, after rendering.
    static Stream<int64_t> EveryEndOfFrame();
    static Stream<int64_t> EveryEndOfFrame(SceneObject& object);
};

}  // namespace engine

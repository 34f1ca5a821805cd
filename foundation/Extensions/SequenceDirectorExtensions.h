#pragma once

#include "engine/animation/PlayableDirector.h"
#include "engine/core/Component.h"

#include <string_view>

/// Binds components to the tracks of a director's timeline by stream name.
class SequenceDirectorExtensions {
public:
    /// Binds component to the source track of the first output whose stream name is bindName (exact).
    /// Throws std::invalid_argument, binding nothing, when no output has that name (or there is no timeline).
    static void Bind(engine::PlayableDirector& sequenceDirector, std::string_view bindName,
                     engine::Component& component);
    /// Bind under the name of the component's scene object.
    static void BindName(engine::PlayableDirector& sequenceDirector, engine::Component& component);
};

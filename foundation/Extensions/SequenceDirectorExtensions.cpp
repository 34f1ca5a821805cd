/*
 * Connects a component to a timeline track by looking through the outputs of the director's
 * timeline for a stream name. BindName takes that name from the component's scene object and
 * leaves the search and the failure to Bind.
 */
#include "foundation/Extensions/SequenceDirectorExtensions.h"

#include "engine/animation/TimelineAsset.h"
#include "engine/core/SceneObject.h"

#include <stdexcept>
#include <string>

void SequenceDirectorExtensions::Bind(engine::PlayableDirector& sequenceDirector, std::string_view bindName,
                                      engine::Component& component) {
    if (engine::TimelineAsset* asset = sequenceDirector.PlayableAsset()) {
        for (const engine::PlayableBinding& binding : asset->Outputs()) {
            if (binding.streamName != bindName) continue;
            sequenceDirector.SetGenericBinding(binding.sourceObject, &component);
            // Stopping here means that of several outputs sharing the name only the first is
            // bound.
            return;
        }
    }
    throw std::invalid_argument("SequenceDirectorExtensions.Bind: no output is named '" + std::string(bindName) + "'");
}

void SequenceDirectorExtensions::BindName(engine::PlayableDirector& sequenceDirector, engine::Component& component) {
    Bind(sequenceDirector, component.GetSceneObject()->Name(), component);
}

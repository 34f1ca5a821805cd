/*
 * Declares a clip asset that holds a sound's address and passes it to each behaviour it creates.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/animation/TimelineClipAsset.h"
#include "engine/core/TypeRegistry.h"

/// A timeline clip that plays the sound effect at an address.
class PlaySEClipAsset : public engine::TimelineClipAsset {
    ENGINE_TYPE_NAME("PlaySEClipAsset")

public:
    std::unique_ptr<engine::TimelineClipBehaviour> CreateClipBehaviour(engine::PlayableDirector& director,
                                                                       engine::SceneObject& owner) override;

    // Affects only behaviours created afterwards.
    void PlaySEFilename(std::string value) { playSEFilename = std::move(value); }

private:
    // Lets the registration name the private field below.
    friend struct PlaySEClipAssetFields;
    std::string playSEFilename;
};

/*
 * Registers the clip type with its one field and creates the behaviour that plays the sound.
 */
#include "framework/Timeline/PlaySEClipAsset.h"

#include "framework/Timeline/PlaySEClipBehaviour.h"

struct PlaySEClipAssetFields {
    static bool Register() {
        return engine::TypeBuilder<PlaySEClipAsset, engine::TimelineClipAsset>(PlaySEClipAsset::kTypeName)
            .Field("playSEFilename", &PlaySEClipAsset::playSEFilename)
            .Done();
    }
};

namespace {
// Initialised for its side effect: the registration runs during static initialisation.
const bool kRegistered = PlaySEClipAssetFields::Register();
}  // namespace

std::unique_ptr<engine::TimelineClipBehaviour> PlaySEClipAsset::CreateClipBehaviour(engine::PlayableDirector&,
                                                                                    engine::SceneObject&) {
    auto behaviour = std::make_unique<PlaySEClipBehaviour>();
    // The behaviour gets its own copy, so a later change to the asset does not reach it.
    behaviour->PlaySEFilename(playSEFilename);
    return behaviour;
}

#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "framework/Plugins/VibrationType.h"
#include "game/Game/GameSe.h"

namespace engine {
class AudioClip;
}

namespace Project::Game {

/// Maps the game's sound events to a clip and a vibration pattern and plays them: the clip through the
/// audio source on this object, the pattern through the vibration manager.
class GameSoundManager : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.GameSoundManager")

public:
    struct SeData {
        engine::Ptr<engine::AudioClip> clip;
        VibrationType vibration = VibrationType::None;
    };

    /// The event's clip and pattern; no clip and no pattern for an event without an entry.
    SeData GetSeData(GameSe se);
    /// None plays nothing; a missing clip still vibrates when asked.
    void PlaySe(GameSe se, bool isVibration);

    engine::Ptr<engine::AudioClip> _seResultSuccess;
    engine::Ptr<engine::AudioClip> _seResultFailure;

private:
    // Built on first use, so the clips set in the scene are in place.
    std::map<GameSe, SeData> _seTable;
};

}  // namespace Project::Game

#pragma once

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/core/TypeRegistry.h"
#include "framework/Utility/CommonSoundManager.h"
#include "game/Game/GameSe.h"

namespace Project::Game {

/// Maps the game's sound events to a clip and a vibration pattern.
class GameSoundManager : public MyLib::Utility::CommonSoundManager {
    ENGINE_TYPE_NAME("Project.Game.GameSoundManager")

public:
    struct SeData {
        engine::Ptr<engine::AudioClip> clip;
        SeVibration vibration = SeVibration::None;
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
    bool _seTableBuilt = false;
};

}  // namespace Project::Game

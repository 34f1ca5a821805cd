#include "game/Game/GameSoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "framework/Managers/VibrationManager.h"

namespace Project::Game {

namespace {

const bool kRegistered = engine::TypeBuilder<GameSoundManager, engine::Behaviour>("Project.Game.GameSoundManager")
                             .Field("_seResultSuccess", &GameSoundManager::_seResultSuccess)
                             .Field("_seResultFailure", &GameSoundManager::_seResultFailure)
                             .Done();

}  // namespace

GameSoundManager::SeData GameSoundManager::GetSeData(GameSe se) {
    if (_seTable.empty()) {
        _seTable[GameSe::ResultSuccess] = SeData{_seResultSuccess, VibrationType::Triple};
        _seTable[GameSe::ResultFailure] = SeData{_seResultFailure, VibrationType::Once};
    }
    auto it = _seTable.find(se);
    return it == _seTable.end() ? SeData{} : it->second;
}

void GameSoundManager::PlaySe(GameSe se, bool isVibration) {
    if (se == GameSe::None) return;
    const SeData data = GetSeData(se);
    if (engine::AudioClip* clip = data.clip.Get()) {
        if (auto* source = GetSceneObject()->GetComponent<engine::AudioSource>()) {
            source->Clip(clip);
            source->Play();
        }
    }
    if (isVibration && data.vibration != VibrationType::None && VibrationManager::ExistsInstance()) {
        VibrationManager::Instance()->PlayVibration(data.vibration);
    }
}

}  // namespace Project::Game

/*
 * Plays a sound event by looking up its clip and vibration pattern in a table built on first use,
 * then passing both to the base class.
 */
#include "game/Game/GameSoundManager.h"

namespace Project::Game {

namespace {

const bool kRegistered =
    engine::TypeBuilder<GameSoundManager, MyLib::Utility::CommonSoundManager>("Project.Game.GameSoundManager")
        .Field("_seResultSuccess", &GameSoundManager::_seResultSuccess)
        .Field("_seResultFailure", &GameSoundManager::_seResultFailure)
        .Done();

}  // namespace

GameSoundManager::SeData GameSoundManager::GetSeData(GameSe se) {
    if (!_seTableBuilt) {
        _seTable[GameSe::ResultSuccess] = SeData{_seResultSuccess, SeVibration::Triple};
        _seTable[GameSe::ResultFailure] = SeData{_seResultFailure, SeVibration::Once};
        _seTableBuilt = true;
    }
    auto it = _seTable.find(se);
    // An event outside the table, such as None, gives an empty SeData.
    return it == _seTable.end() ? SeData{} : it->second;
}

void GameSoundManager::PlaySe(GameSe se, bool isVibration) {
    if (se == GameSe::None) return;
    const SeData data = GetSeData(se);
    // ResultSuccess vibrates with Triple when isVibration is true, and with None when false.
    PlaySeAndVibration(data.clip.Get(), isVibration ? data.vibration : SeVibration::None);
}

}  // namespace Project::Game

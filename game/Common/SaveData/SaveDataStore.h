#pragma once

#include "framework/SaveData/BaseSaveDataStore.h"
#include "game/Common/SaveData/GameSaveData.h"

#include <memory>
#include <string>

namespace Project::Common {

/// The game's save records: the progress record under the tag "GameData" of the main storage file.
class SaveDataStore : public MyLib::SaveData::BaseSaveDataStore {
public:
    class GameData : public BaseData<GameSaveData> {
    public:
        std::string TagName() const override;
    };

    SaveDataStore();

    GameData& Game() const { return *game_; }

private:
    std::unique_ptr<GameData> game_;
};

}  // namespace Project::Common

/*
 * Supplies the progress record's storage tag and creates that record along with the store.
 */
#include "game/Common/SaveData/SaveDataStore.h"

#include "framework/Const.h"

namespace Project::Common {

std::string SaveDataStore::GameData::TagName() const { return Const::GameDataTag; }

SaveDataStore::SaveDataStore() : game_(std::make_unique<GameData>()) {}

}  // namespace Project::Common

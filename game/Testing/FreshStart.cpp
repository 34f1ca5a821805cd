#include "game/Testing/FreshStart.h"

#include "engine/platform/StartupHooks.h"
#include "framework/Managers/NobriStorageManager.h"
#include "game/Common/SaveData/SaveDataStore.h"

namespace unit_test {

void FreshStart::Reset() {
    NobriStorageManager::Reset();
    engine::StartupHooks::ResetForTests();
}

void FreshStart::SaveStage(int stage) {
    Project::Common::SaveDataStore store;
    store.Game().Load().SetStage(stage);
    store.Game().Save();
}

}  // namespace unit_test

/*
 * Prepares the save data and content folder that a whole-game run will start from.
 */
#include "game/Testing/FreshStart.h"

#include "engine/testing/ContentMirror.h"
#include "game/Common/SaveData/SaveDataStore.h"

namespace unit_test {

void FreshStart::SaveStage(int stage) {
    Project::Common::SaveDataStore store;
    // Loaded first, so the stage is set on the stored data before it is saved.
    store.Game().Load().SetStage(stage);
    store.Game().Save();
}

void FreshStart::ContentWithOnlyStage(const std::filesystem::path& source, const std::filesystem::path& dest,
                                      const std::string& stage) {
    // The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
    // "BenchHeavy" gives the single entry with _id 1 and _pf "BenchHeavy".
    engine::testing::MirrorContent(
        source, dest,
        {{"MasterData/StageData.json", R"({"type": "Project.Common.StageMasterFile", "fields": {"_dataList": [)"
                                       R"({"_id": 1, "_pf": ")" +
                                           stage + R"("}]}})"}});
}

}  // namespace unit_test

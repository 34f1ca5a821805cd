/*
 * Checks the range of the saved stage number, 1 to 99999999, both on a bare record and through the
 * full path of encrypting, storing, loading, advancing and saving. The table tests need no engine;
 * the store tests use the shared game fixture, whose settings supply the version 2.3.4. Stored
 * JSON is compared as exact text, so field order and names count as part of the format.
 */
#include "game/Common/SaveData/GameSaveData.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/platform/JsonRecord.h"
#include "tests/game/Common/GameDataFixture.h"

namespace gamedata_test {
namespace {

using Project::Common::GameSaveData;

struct StepCase {
    int from;
    int to;
};

TEST(GameSaveDataTest, SetNextStage_AdvancesWithinOneToTheCap) {
    const std::vector<StepCase> cases = {
        {1, 2},  {99999998, 99999999}, {99999999, 99999999}, {100000000, 99999999}, {INT_MAX, 99999999}, {0, 1},
        {-5, 1}, {INT_MIN, 1},
    };
    for (const StepCase& c : cases) {
        GameSaveData record;
        // Sets the number without clamping, so the step itself has to bring it into range: 0
        // becomes 1, not 2. INT_MAX has to end at the cap without an overflowing addition.
        record.Stage(c.from);
        record.SetNextStage();
        EXPECT_EQ(record.Stage(), c.to) << "from " << c.from;
    }
}

TEST(GameSaveDataTest, SetStage_ClampsToOneToTheCap) {
    const std::vector<StepCase> cases = {{5, 5}, {0, 1}, {-3, 1}, {99999999, 99999999}, {1000000000, 99999999}};
    for (const StepCase& c : cases) {
        GameSaveData record;
        record.SetStage(c.from);
        EXPECT_EQ(record.Stage(), c.to) << "from " << c.from;
    }
}

class GameSaveDataStoreTest : public GameDataTest {};

TEST_F(GameSaveDataStoreTest, Json_HoldsVersionThenStage) {
    GameSaveData record;
    record.Clear();
    EXPECT_EQ(engine::JsonRecord::ToText(record), R"({"_ver":"2.3.4","_stg":1})");
}

// The stored text, the stage it must load as, and the stage saved after one step.
struct StoredCase {
    const char* json;
    int loaded;
    int afterAdvance;
};

TEST_F(GameSaveDataStoreTest, Load_StoredStage_IsClampedToOneThroughMaxStage) {
    // Loading clamps before the step, so a stored 0 loads as 1 and then advances to 2, while a
    // bare record holding 0 advances to 1. A missing stage field also loads as 1.
    const std::vector<StoredCase> cases = {
        {R"({"_ver":"0.0.1","_stg":0})", 1, 2},
        {R"({"_ver":"0.0.1","_stg":-5})", 1, 2},
        {R"({"_ver":"0.0.1"})", 1, 2},
        {R"({"_ver":"0.0.1","_stg":12})", 12, 13},
        {R"({"_ver":"0.0.1","_stg":99999999})", 99999999, 99999999},
        {R"({"_ver":"0.0.1","_stg":100000000})", 99999999, 99999999},
        {R"({"_ver":"0.0.1","_stg":2147483647})", 99999999, 99999999},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.json);
        // Drops the record held from the previous case, so that Load starts from the text stored
        // next.
        director->SaveData().Game().Data(nullptr);
        StoreRecord(c.json);
        GameSaveData& record = director->SaveData().Game().Load();
        EXPECT_EQ(record.Stage(), c.loaded);
        // The loaded record already carries the running version although the text says 0.0.1. The
        // file keeps the old text until Save, which the two StoredRecordJson checks show by
        // reading the file itself.
        EXPECT_EQ(record.AppVersion(), "2.3.4");
        EXPECT_EQ(StoredRecordJson(), c.json) << "a load writes nothing";

        record.SetNextStage();
        director->SaveData().Game().Save();
        EXPECT_EQ(StoredRecordJson(), R"({"_ver":"2.3.4","_stg":)" + std::to_string(c.afterAdvance) + "}");
    }
}

}  // namespace
}  // namespace gamedata_test

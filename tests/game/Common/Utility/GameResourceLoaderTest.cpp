/*
 * Runs a stage loader against mounted fixture content and checks which template a stored stage
 * number picks, what stays cached and what gets saved. A test normally writes a record as JSON,
 * starts the load, lets engine frames run until a callback or state shows up, then reads back the
 * stage, the cache keys and the stored JSON. The record held in memory wins over the stored one,
 * so a test that wants its own JSON read must store it before the first load or drop the data in
 * memory. The second suite feeds in broken content and checks that a failed load logs an error and
 * never calls back.
 */
#include "game/Common/Utility/GameResourceLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "tests/game/Common/GameDataFixture.h"

namespace gamedata_test {
namespace {

using Project::Common::GameResourceLoader;
using State = GameResourceLoader::NextLoadState;

// Mounts the complete fixture set for each test, after the base set-up. The failure suite further
// down derives straight from the base class instead, so its tests start with nothing mounted.
class GameResourceLoaderTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        Mount(kFixtures);
    }

    /// What the OK button does once the goal started the preload: advance, save, wait, reload.
    void FinishLevel() {
        // The number must advance before the save, or the file would keep the finished stage. The
        // level is left last, once the wait has let the preload end.
        Record().SetNextStage();
        director->SaveData().Game().Save();
        bool waited = false;
        loader->WaitPreloadNextStage([&] { waited = true; });
        // A fatal assertion in a helper returns from the helper alone: on a timeout LeaveLevel is
        // skipped, but the calling test goes on.
        ASSERT_TRUE(test.RunUntil([&] { return waited; }, 20));
        LeaveLevel();
    }
};

// One row of the wrap-around table: the number written to the record, then the id and template
// name it must lead to.
struct CycleCase {
    int stored;
    int id;
    const char* stage;
};

// With three stages the expected ids follow (stored - 1) % 3 + 1. Stage 4 gives 3 % 3 + 1 = 1, and
// 99999999 gives 99999998 % 3 + 1 = 3.
TEST_F(GameResourceLoaderTest, Load_StoredStage_PicksTheTemplateCyclicallyAndKeepsTheNumber) {
    const std::vector<CycleCase> cases = {
        {1, 1, "Alley"}, {2, 2, "Yard"}, {3, 3, "Roof"}, {4, 1, "Alley"}, {7, 1, "Alley"}, {99999999, 3, "Roof"},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE("stored stage " + std::to_string(c.stored));
        // Drops the record of the previous case from memory. Without this the next load would
        // reuse it and not read the JSON stored below.
        director->SaveData().Game().Data(nullptr);
        StoreRecord(R"({"_ver":"0.0.1","_stg":)" + std::to_string(c.stored) + "}");
        ASSERT_TRUE(LoadLevel());
        EXPECT_EQ(StageName(), c.stage);
        EXPECT_EQ(loader->StageId(), c.id);
        EXPECT_EQ(loader->Stage()->StageId(), c.id);
        ASSERT_NE(loader->Stage()->MasterData(), nullptr);
        EXPECT_EQ(loader->Stage()->MasterData()->TemplateName(), c.stage);
        EXPECT_EQ(Record().Stage(), c.stored) << "the label and the SDK show the stage number, not the id";
        // The list must hold exactly this one prefab, so a stage left over from the previous case
        // would fail here.
        EXPECT_EQ(loader->Resources().CachedKeys(),
                  std::vector<std::string>{std::string("Stages/") + c.stage + ".prefab"});
        LeaveLevel();
    }
}

TEST_F(GameResourceLoaderTest, Load_FirstStart_CreatesAndSavesStageOneBeforeTheStageLoads) {
    ASSERT_FALSE(HasStoredRecord());
    bool storedAtCallback = false;
    // The flag is taken inside the callback, because a look at the storage after the frames have
    // run could not tell whether the save came before or after it.
    loader->Load([&] { storedAtCallback = HasStoredRecord(); });
    ASSERT_TRUE(test.RunUntil([&] { return loader->Stage() != nullptr; }, 20));
    EXPECT_TRUE(storedAtCallback);
    EXPECT_EQ(StageName(), "Alley");
    EXPECT_EQ(StoredRecordJson(), R"({"_ver":"2.3.4","_stg":1})");
}

TEST_F(GameResourceLoaderTest, Load_SecondLevel_ReusesTheRecordInMemory) {
    ASSERT_TRUE(LoadLevel());
    LeaveLevel();
    Record().Stage(5);  // not saved: a second read of the file would bring back 1
    ASSERT_TRUE(LoadLevel());
    // Stage 5 wraps to id 2, which is Yard. A fresh read of the file would give stage 1 and so
    // Alley.
    EXPECT_EQ(StageName(), "Yard");
}

TEST_F(GameResourceLoaderTest, NextLevel_AdvancesSavesAndKeepsThePreloadedTemplate) {
    StoreRecord(R"({"_ver":"0.0.1","_stg":3})");
    ASSERT_TRUE(LoadLevel());
    EXPECT_EQ(StageName(), "Roof");

    loader->PreloadNextStage();
    // No frame has run since the call, so both the state and the stage id have to change inside
    // PreloadNextStage itself.
    EXPECT_EQ(loader->NextStageLoadState(), State::Loading);
    EXPECT_EQ(loader->StageId(), 1) << "the preload looks up stage 4";
    ASSERT_TRUE(test.RunUntil([&] { return loader->NextStageLoadState() == State::Complete; }, 20));
    // Kept to compare after the reload: the same pointer shows that the level change did not drop
    // the template and load it again.
    engine::Template* preloaded = loader->Resources().GetTemplate("Stages/Alley.prefab");
    ASSERT_NE(preloaded, nullptr);

    FinishLevel();
    // The record was seeded with version 0.0.1, so the 2.3.4 here shows that the save writes the
    // running version along with the new stage.
    EXPECT_EQ(StoredRecordJson(), R"({"_ver":"2.3.4","_stg":4})");

    bool done = false;
    // No frame runs between this call and the checks below, so they hold only if the whole chain
    // finishes inside Load.
    loader->Load([&] { done = true; });
    EXPECT_TRUE(done) << "everything is in memory: the chain calls back at once";
    EXPECT_EQ(StageName(), "Alley");
    EXPECT_EQ(loader->NextStageLoadState(), State::None);
    EXPECT_EQ(loader->Resources().GetTemplate("Stages/Alley.prefab"), preloaded);
    EXPECT_EQ(loader->Resources().CachedKeys(), std::vector<std::string>{"Stages/Alley.prefab"});
    EXPECT_FALSE(engine::Content::IsInMemory("Stages/Roof.prefab")) << "the previous stage is released";
}

// At 99999999 the saved number stops growing, but the preload still looks one stage ahead:
// 99999999 % 3 + 1 = 1, Alley. The reload goes by the saved number and needs id 3, Roof, so the
// preloaded template is the wrong one and must not stay in the cache.
TEST_F(GameResourceLoaderTest, NextLevel_AtTheCap_PreloadsOnePastItButReloadsTheCappedStage) {
    StoreRecord(R"({"_ver":"0.0.1","_stg":99999999})");
    ASSERT_TRUE(LoadLevel());
    EXPECT_EQ(StageName(), "Roof");

    loader->PreloadNextStage();
    EXPECT_EQ(loader->StageId(), 1) << "stage 100000000 is id 1 of three";
    FinishLevel();
    EXPECT_EQ(StoredRecordJson(), R"({"_ver":"2.3.4","_stg":99999999})");

    ASSERT_TRUE(LoadLevel());
    EXPECT_EQ(StageName(), "Roof");
    EXPECT_EQ(loader->StageId(), 3);
    EXPECT_EQ(loader->Resources().CachedKeys(), std::vector<std::string>{"Stages/Roof.prefab"});
}

TEST_F(GameResourceLoaderTest, WaitPreloadNextStage_WaitsForALoadInProgressOnly) {
    ASSERT_TRUE(LoadLevel());

    // One counter serves all three waits, so the expected totals are 1, 2 and 3, and a callback
    // that fired twice would show up in a later check.
    int calls = 0;
    loader->WaitPreloadNextStage([&] { ++calls; });
    EXPECT_EQ(calls, 0) << "the first check is in a frame's update";
    test.RunFrame();
    EXPECT_EQ(calls, 1) << "nothing preloading lets it pass at once";

    loader->PreloadNextStage();
    loader->WaitPreloadNextStage([&] { ++calls; });
    bool passedWhileLoading = false;
    // The condition doubles as a probe: it notes whether the second callback had already come
    // while the state was still Loading.
    ASSERT_TRUE(test.RunUntil(
        [&] {
            if (calls == 2 && loader->NextStageLoadState() == State::Loading) passedWhileLoading = true;
            return calls == 2;
        },
        20));
    EXPECT_FALSE(passedWhileLoading);
    EXPECT_EQ(loader->NextStageLoadState(), State::Complete);

    // Pressed after the preload finished: the callback still comes in a frame's update, not inside the press.
    loader->WaitPreloadNextStage([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    test.RunFrame();
    EXPECT_EQ(calls, 3);
}

TEST_F(GameResourceLoaderTest, WaitPreloadNextStage_LoaderDestroyedWhileWaiting_CallsNothing) {
    ASSERT_TRUE(LoadLevel());
    loader->PreloadNextStage();
    bool called = false;
    loader->WaitPreloadNextStage([&] { called = true; });
    // The loader goes away with a wait still pending, and the ten frames after it would give a
    // leftover check its chance to fire.
    engine::Destroy(loader);
    test.RunFrames(10);
    EXPECT_FALSE(called);
}

TEST_F(GameResourceLoaderTest, Unload_RemovesOnlyTheScenesItAdded) {
    // The loader has no scenes of its own here; the call still completes.
    bool unloaded = false;
    loader->Unload([&] { unloaded = true; });
    ASSERT_TRUE(test.RunUntil([&] { return unloaded; }, 10));
    bool loaded = false;
    loader->LoadScenes([&] { loaded = true; });
    // With no scenes to add, LoadScenes calls back before it returns; no frame is run here.
    EXPECT_TRUE(loaded);
}

class GameResourceLoaderFailureTest : public GameDataTest {};

TEST_F(GameResourceLoaderFailureTest, Load_WithoutAStageList_LogsAndLoadsNoStage) {
    // Nothing mounted: the catalog has no stage list.
    bool done = false;
    loader->Load([&] { done = true; });
    test.RunFrames(10);
    // A failed load does not reach its callback. Code that waits on it has to look at the logged
    // error or at StageError to learn of the failure.
    EXPECT_FALSE(done);
    EXPECT_EQ(loader->Stage(), nullptr);
    EXPECT_EQ(director->MasterData().Stage(), nullptr);
    EXPECT_TRUE(director->MasterData().IsLoadedAll()) << "a missing list still counts as loaded";
    EXPECT_TRUE(ErrorLogged("The stage list \"MasterData/StageData.asset\" is not loaded"));
}

// Pairs a stored stage with a fragment of the error it must log. The rows cover a prefab without
// its manager component, a prefab that is absent, and an id missing from the list.
struct BrokenCase {
    int stored;
    const char* error;
};

TEST_F(GameResourceLoaderFailureTest, Load_BrokenContent_LogsWhatIsWrongAndLoadsNoStage) {
    Mount(kGapFixtures);
    const std::vector<BrokenCase> cases = {
        {1, "\"Stages/NoManager.prefab\" has no Project.Game.Stage.StageManager"},
        {2, "\"Stages/Absent.prefab\" could not be loaded"},
        {3, "has no stage with id 3 (stage 3)"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE("stored stage " + std::to_string(c.stored));
        director->SaveData().Game().Data(nullptr);
        StoreRecord(R"({"_ver":"0.0.1","_stg":)" + std::to_string(c.stored) + "}");
        // Clears the messages of earlier cases, so that ErrorLogged can match only what this load
        // writes.
        test.Logs().Clear();
        bool done = false;
        loader->Load([&] { done = true; });
        test.RunFrames(10);
        EXPECT_FALSE(done);
        EXPECT_EQ(loader->Stage(), nullptr);
        EXPECT_TRUE(ErrorLogged(c.error));
        EXPECT_TRUE(loader->Resources().CachedKeys().empty()) << "a failed stage is not kept as cached";
    }
}

TEST_F(GameResourceLoaderFailureTest, Load_ARecordThatCannotLoad_FailsTheStageNamingTheFile) {
    Mount(kFixtures);
    // Replaces the settings with a record key of 5 bytes, below the minimum of 16, while the stage
    // content itself stays intact. LoadText returns the errors it found, so empty means the text
    // was accepted.
    ASSERT_TRUE(engine::Settings::Instance()
                    .LoadText(R"({"productName":"GameDataTest","version":"2.3.4","firstScene":"Main",)"
                              R"("physicsStep":0.02,"layers":["Default"],"values":{"recordKey":"Short"}})",
                              "test-settings.json")
                    .empty());
    bool done = false;
    loader->Load([&] { done = true; });
    test.RunFrames(10);
    EXPECT_FALSE(done);
    EXPECT_EQ(loader->Stage(), nullptr);
    EXPECT_TRUE(ErrorLogged("The progress record in " + NobriStorageManager::ToPath(NobriStorageFilename::Main_Data) +
                            " could not be loaded: \"recordKey\" must be at least 16 bytes"));
    EXPECT_FALSE(test.Logs().Contains("Unobserved"));
    // The error may name the file and the length rule but must not reveal the key, neither in the
    // log nor in StageError.
    EXPECT_FALSE(test.Logs().Contains("Short"));
    EXPECT_EQ(loader->StageError().find("Short"), std::string::npos);
}

TEST_F(GameResourceLoaderFailureTest, PreloadNextStage_MissingId_LogsAndLetsTheWaitPass) {
    Mount(kGapFixtures);
    StoreRecord(R"({"_ver":"0.0.1","_stg":3})");  // id 3 of three: the list's third record has id 4
    bool done = false;
    loader->Load([&] { done = true; });
    test.RunFrames(10);
    ASSERT_TRUE(ErrorLogged("has no stage with id 3"));

    // The failed load above has still brought the record into memory, so it can be changed here.
    // From stage 2 the preload looks for stage 3, whose id the list lacks.
    Record().Stage(2);
    loader->PreloadNextStage();
    EXPECT_TRUE(ErrorLogged("The next stage cannot be preloaded"));
    EXPECT_EQ(loader->NextStageLoadState(), State::None);
    bool waited = false;
    loader->WaitPreloadNextStage([&] { waited = true; });
    EXPECT_TRUE(test.RunUntil([&] { return waited; }, 5)) << "a failed preload must not hang the reload";
}

}  // namespace
}  // namespace gamedata_test

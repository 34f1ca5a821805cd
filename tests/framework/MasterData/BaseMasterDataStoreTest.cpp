/*
 * Runs master data stores through LoadAll and checks the order of their loaders, the completion
 * callback, the result for each kind of asset content and the lookups on a loaded table. The small
 * stores here supply their loaders through LoadFuncList, and each loader awaits LoadFile. Loads
 * need frames to finish, so a test starts a load, runs frames through the fixture and then looks
 * at the tables, the callback count and IsLoadedAll.
 */
#include "framework/MasterData/BaseMasterDataStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/task/Waits.h"
#include "tests/framework/Utility/LoaderTestSupport.h"

namespace loaders_test {
namespace {

using MyLib::MasterData::BaseMasterDataStore;
using MyLib::MasterData::BaseMasterFile;

/// A store of the stage and item tables; the item table arrives some frames after its load was started.
class TwoTableStore : public BaseMasterDataStore {
public:
    engine::Ptr<StageTable> stages;
    engine::Ptr<ItemTable> items;
    std::vector<std::string> events;
    // Read when LoadItems runs, so a test has to set it before it calls LoadAll.
    int itemDelayFrames = 3;

    std::optional<std::vector<LoadFunc>> LoadFuncList() const override {
        // The loaders write tables and events although the list is asked for through a const
        // method, hence the cast; it holds only for stores that are not themselves declared const.
        // The lambdas keep a bare pointer, so the store must outlive its load.
        auto* self = const_cast<TwoTableStore*>(this);
        return std::vector<LoadFunc>{[self] { return self->LoadStages(); }, [self] { return self->LoadItems(); }};
    }

private:
    engine::Task<void> LoadStages() {
        events.push_back("start stages");
        stages = co_await LoadFile<StageTable, Record>("StageData");
        events.push_back("stages done");
    }
    engine::Task<void> LoadItems() {
        events.push_back("start items");
        engine::Task<engine::Ptr<ItemTable>> load = LoadFile<ItemTable, Record>("ItemData");
        // The wait sits between creating the load and awaiting its result, so items stays empty
        // for these frames even when the file is ready sooner.
        engine::LoopWait later = engine::DelayFrame(itemDelayFrames);
        co_await later;
        items = co_await std::move(load);
        events.push_back("items done");
    }
};

/// A store of one table loaded as the given table type from the given file.
template <class TFile>
class OneTableStore : public BaseMasterDataStore {
public:
    explicit OneTableStore(std::string file) : file_(std::move(file)) {}
    engine::Ptr<TFile> table;

    std::optional<std::vector<LoadFunc>> LoadFuncList() const override {
        auto* self = const_cast<OneTableStore*>(this);
        return std::vector<LoadFunc>{[self] { return self->LoadTable(); }};
    }

private:
    engine::Task<void> LoadTable() { table = co_await this->template LoadFile<TFile, Record>(file_); }
    std::string file_;
};

using MasterDataStoreTest = LoaderTest;

TEST_F(MasterDataStoreTest, LoadAll_StartsEveryTableBeforeAwaiting_CallsBackOnceAfterTheLast) {
    TwoTableStore store;
    int calls = 0;
    store.LoadAll([&] {
        ++calls;
        store.events.push_back("complete");
    });
    // No frame has run yet: both loaders got as far as their first wait inside LoadAll itself, the
    // second without waiting for the first.
    EXPECT_EQ(store.events, (std::vector<std::string>{"start stages", "start items"}));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(store.IsLoadedAll());

    test.RunFrame();
    EXPECT_TRUE(store.stages);
    EXPECT_EQ(calls, 0) << "the item table is still on its way";

    ASSERT_TRUE(test.RunUntil([&] { return calls > 0; }, 20));
    // RunUntil stops at the first callback; these extra frames give a second one the chance to
    // show up.
    test.RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(store.IsLoadedAll());
    ASSERT_TRUE(store.items);
    EXPECT_EQ(store.events.back(), "complete");
    EXPECT_EQ(store.events[store.events.size() - 2], "items done");
}

TEST_F(MasterDataStoreTest, LoadAll_AfterCompletion_CallsBackAtOnceWithoutLoading) {
    TwoTableStore store;
    store.itemDelayFrames = 0;
    store.LoadAll();
    ASSERT_TRUE(test.RunUntil([&] { return store.IsLoadedAll(); }, 20));
    // Each loader pushes an event as its first step, so with the list emptied any new loader run
    // would be seen.
    store.events.clear();

    int calls = 0;
    store.LoadAll([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(store.events.empty());
}

TEST_F(MasterDataStoreTest, LoadAll_ABaseStoreHasNoLoaders_LogsAndNeverCallsBack) {
    BaseMasterDataStore store;
    int calls = 0;
    // Nothing overrides LoadFuncList here. Having no loaders counts as an error, not as an empty
    // load that is complete.
    store.LoadAll([&] { ++calls; });
    test.RunFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(store.IsLoadedAll());
    EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Error, "no table loaders"));
}

TEST_F(MasterDataStoreTest, LoadFile_OutcomeByContent) {
    // table and loadedAll are separate because a load can complete without a table: "Missing"
    // leaves the pointer empty yet calls back once, while "OtherTable" gives neither.
    struct Case {
        const char* file;
        bool table;
        bool loadedAll;
        const char* logged;
    };
    const Case cases[] = {
        {"StageData", true, true, nullptr},
        // Nothing at the address, or an asset that is no table of these records: empty, and still complete.
        {"Missing", false, true, "Cannot load \"MasterData/Missing.asset\""},
        {"Params", false, true, nullptr},
        // A table of these records but of another table type is an error that stops the load.
        {"OtherTable", false, false, "not the table type its store loads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test.Logs().Clear();
        OneTableStore<StageTable> store(c.file);
        int calls = 0;
        store.LoadAll([&] { ++calls; });
        test.RunFrames(3);
        EXPECT_EQ(static_cast<bool>(store.table), c.table);
        EXPECT_EQ(store.IsLoadedAll(), c.loadedAll);
        EXPECT_EQ(calls, c.loadedAll ? 1 : 0);
        // A null text makes no claim about the log; it does not mean the log must be empty.
        if (c.logged) {
            EXPECT_TRUE(test.Logs().Contains(c.logged));
        }
    }
}

/// A store whose loader keeps nothing in the store, so it may go while its tables load.
class FetchOnlyStore : public BaseMasterDataStore {
public:
    // The loader is static and captures no store pointer, so its coroutine has no member to touch
    // once the store is gone.
    std::optional<std::vector<LoadFunc>> LoadFuncList() const override { return std::vector<LoadFunc>{&Fetch}; }

private:
    static engine::Task<void> Fetch() { co_await LoadFile<StageTable, Record>("StageData"); }
};

TEST_F(MasterDataStoreTest, LoadAll_StoreDestroyedWhileLoading_CallsNothingBack) {
    auto store = std::make_unique<FetchOnlyStore>();
    int calls = 0;
    store->LoadAll([&] { ++calls; });
    // The store goes before a frame has run, with its load still under way. The load may go on,
    // but the callback must stay silent.
    store.reset();
    test.RunFrames(6);
    EXPECT_EQ(calls, 0);
}

TEST_F(MasterDataStoreTest, Table_LooksUpAndCopiesRecords) {
    OneTableStore<StageTable> store("StageData");
    store.LoadAll();
    test.RunFrames(2);
    ASSERT_TRUE(store.table);
    const StageTable& table = *store.table;

    EXPECT_EQ(table.DataCount(), 3);
    ASSERT_NE(table.GetData(1), nullptr);
    // Three records share two ids: GetData stops at the first match, and the later "Repeat" is
    // reached only through the full list.
    EXPECT_EQ(table.GetData(1)->_pf, "Stage1") << "the first of two records with one id";
    EXPECT_EQ(table.GetData(2)->_pf, "Stage2");
    EXPECT_EQ(table.GetData(9), nullptr);

    std::vector<Record> all = table.GetAllData();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2]._pf, "Repeat");
    // Emptying the returned vector leaves the table at three records, so GetAllData gives a copy,
    // while DataList gives the same list at each call.
    all.clear();
    EXPECT_EQ(table.DataCount(), 3);
    EXPECT_EQ(&table.DataList(), &store.table->DataList());
}

TEST_F(MasterDataStoreTest, Table_Empty_HasNoRecords) {
    OneTableStore<StageTable> store("Empty");
    store.LoadAll();
    test.RunFrames(2);
    ASSERT_TRUE(store.table);
    EXPECT_EQ(store.table->DataCount(), 0);
    EXPECT_TRUE(store.table->GetAllData().empty());
    EXPECT_EQ(store.table->GetData(0), nullptr);
}

TEST_F(MasterDataStoreTest, Table_StaysLoadedAfterItsLoadEnds) {
    OneTableStore<StageTable> store("StageData");
    store.LoadAll();
    // Two frames are enough for this file in the tests above, so a release tied to the end of the
    // load would have shown long before thirty.
    test.RunFrames(30);
    EXPECT_TRUE(store.table);
    EXPECT_TRUE(engine::Content::IsInMemory("MasterData/StageData.asset"));
}

}  // namespace
}  // namespace loaders_test

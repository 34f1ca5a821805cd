/*
 * Drives a preference store against real files in a temporary folder, mostly by writing through
 * one store object and reading back through a second one on the same path. Changes stay in memory
 * until Save, and Reload goes back to what the file holds. The later tests put damaged text or a
 * folder at the path to see what is kept and what is reported. The last one follows the shared
 * store as the data folder and the current engine change.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/TestEngine.h"
#include "engine/testing/TempDir.h"

using namespace engine;

namespace {

TEST(PreferenceStoreTest, ValuesSurviveASaveAndAReload) {
    engine::testing::TempDir dir;
    std::string file = dir.File("preferences.json");
    {
        // The inner scope ends this store before the next one opens the file, so the checks below
        // can only pass on what was written to disk.
        PreferenceStore store(file);
        store.SetString("Settings?tag=Volume", "{\"v\": 0.5}");
        store.SetInt("Count", -3);
        store.SetFloat("Rate", 0.1f);
        store.SetString("Gone", "x");
        store.DeleteKey("Gone");
        // Save returns something that tests true on failure, so a false result here means the file
        // was written.
        ASSERT_FALSE(store.Save());
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.GetString("Settings?tag=Volume"), "{\"v\": 0.5}");
    EXPECT_EQ(store.GetInt("Count"), -3);
    // An exact comparison on purpose: 0.1f has no exact decimal form, so the file must carry
    // enough digits to give back the very same float.
    EXPECT_EQ(store.GetFloat("Rate"), 0.1f);
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_EQ(store.GetInt("Missing", 7), 7);
    EXPECT_EQ(store.GetInt("Rate", 9), 9) << "a key read as another type gives the default";
    store.SetInt("Rate", 2);
    EXPECT_EQ(store.GetFloat("Rate", -1.f), -1.f) << "setting another type replaces the value";
}

TEST(PreferenceStoreTest, UnsavedChangesAreNotWritten) {
    engine::testing::TempDir dir;
    std::string file = dir.File("p.json");
    PreferenceStore store(file);
    store.SetInt("A", 1);
    // Reload drops the unsaved A. With no file on disk it leaves an empty store, and it does not
    // create the file either.
    store.Reload();
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(PreferenceStoreTest, DeletedKeysStayDeletedAfterASaveAndAReload) {
    engine::testing::TempDir dir;
    std::string file = dir.File("p.json");
    {
        PreferenceStore store(file);
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.SetString("C", "c");
        ASSERT_FALSE(store.Save());
    }
    {
        PreferenceStore store(file);
        store.DeleteKey("B");
        ASSERT_FALSE(store.Save());
        // Reload after the delete must not bring B back from an older state, while A, which was
        // not touched, is still there.
        store.Reload();
        EXPECT_FALSE(store.HasKey("B"));
        EXPECT_EQ(store.GetInt("A"), 1);
    }
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("B")) << "a fresh read of the file";
        EXPECT_EQ(store.GetString("C"), "c");
        store.DeleteAll();
        ASSERT_FALSE(store.Save());
        store.Reload();
        EXPECT_FALSE(store.HasKey("A"));
    }
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_FALSE(store.HasKey("C"));
}

TEST(PreferenceStoreTest, ADamagedFileIsKeptOnceBesideItAndTheStoreStartsEmpty) {
    engine::testing::TempDir dir;
    std::string file = dir.File("p.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // store reads it.
    std::ofstream(file) << "{not json";
    LogCapture log;
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("A"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
        EXPECT_EQ(ptest::Slurp(file + ".unreadable"), "{not json") << "kept as soon as it is read";
        store.Reload();  // the same bytes again: the copy is reused
        store.SetInt("A", 1);
        ASSERT_FALSE(store.Save());
        // A second store reads the path while the first is still open, which shows that the save
        // replaced the damaged text with a loadable file.
        EXPECT_EQ(PreferenceStore(file).GetInt("A"), 1);
    }
    // A later damage never replaces the earlier copy.
    std::ofstream(file, std::ios::trunc) << "[2]";
    // "[2]" parses as JSON but is an array, and the store treats it as damaged too. Since
    // .unreadable is already taken by other bytes, this copy goes to .unreadable.1, and no
    // .unreadable.2 appears.
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_EQ(ptest::Slurp(file + ".unreadable"), "{not json");
    EXPECT_EQ(ptest::Slurp(file + ".unreadable.1"), "[2]");
    EXPECT_FALSE(std::filesystem::exists(file + ".unreadable.2"));
}

// A folder in the file's place cannot be read as a file, even by root: it is never written over.
TEST(PreferenceStoreTest, AFileThatCannotBeReadIsNeverWritten) {
    engine::testing::TempDir dir;
    std::string file = dir.File("p.json");
    std::filesystem::create_directory(file);
    LogCapture log;
    PreferenceStore store(file);
    store.SetInt("A", 1);
    // Here Save must report failure, and the folder must still be a folder afterwards.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot read the preferences"));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(store.GetInt("A"), 1) << "the value still holds for the run";
}

TEST(PreferenceStoreTest, TheSharedStoreIsTheEnginesAndStaysWhenTheDataFolderChanges) {
    engine::testing::TempDir dir, other;
    engine::testing::TestEngine test;
    PersistentData::SetOverride(dir.Dir());
    PreferenceStore& shared = PreferenceStore::Shared();
    EXPECT_EQ(shared.FilePath(), dir.Dir() + "/preferences.json");
    shared.SetString("k", "v");

    PersistentData::SetOverride(other.Dir());
    EXPECT_EQ(PreferenceStore::Shared().FilePath(), other.Dir() + "/preferences.json");
    EXPECT_FALSE(PreferenceStore::Shared().HasKey("k"));
    // The reference taken before the switch still works, so changing the folder neither destroys
    // nor repoints the earlier store.
    EXPECT_EQ(shared.GetString("k"), "v") << "the earlier store keeps its unsaved value";
    ASSERT_FALSE(shared.Save());
    EXPECT_NE(ptest::Slurp(dir.Dir() + "/preferences.json").find("\"k\""), std::string::npos);

    // Going back to the first folder finds the same object by address, not a new store that reads
    // the same file.
    PersistentData::SetOverride(dir.Dir());
    EXPECT_EQ(&PreferenceStore::Shared(), &shared);
    {
        engine::testing::TestEngine another;
        // The folder is the same as outside, so the engine is the only difference left to explain
        // a different object.
        PersistentData::SetOverride(dir.Dir());
        EXPECT_NE(&PreferenceStore::Shared(), &shared) << "each engine holds its own";
    }
}

}  // namespace

#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/TempDir.h"

using namespace engine;

namespace {

TEST(PreferenceStoreTest, ValuesSurviveASaveAndAReload) {
    engine::testing::TempDir dir;
    std::string file = dir.File("preferences.json");
    {
        PreferenceStore store(file);
        store.SetString("Settings?tag=Volume", "{\"v\": 0.5}");
        store.SetInt("Count", -3);
        store.SetFloat("Rate", 0.1f);
        store.SetString("Gone", "x");
        store.DeleteKey("Gone");
        ASSERT_FALSE(store.Save());
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.GetString("Settings?tag=Volume"), "{\"v\": 0.5}");
    EXPECT_EQ(store.GetInt("Count"), -3);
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
    store.Reload();
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(PreferenceStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    engine::testing::TempDir dir;
    std::string file = dir.File("p.json");
    std::ofstream(file) << "{not json";
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
    store.SetInt("A", 1);
    ASSERT_FALSE(store.Save());
    EXPECT_EQ(ptest::Slurp(file + ".damaged"), "{not json");
    EXPECT_EQ(PreferenceStore(file).GetInt("A"), 1);
}

TEST(PreferenceStoreTest, SharedStoreLivesInThePersistentFolder) {
    engine::testing::TempDir dir;
    PersistentData::SetOverride(dir.Dir());
    PreferenceStore::Shared().SetString("k", "v");
    ASSERT_FALSE(PreferenceStore::Shared().Save());
    EXPECT_EQ(PreferenceStore::Shared().FilePath(), dir.Dir() + "/preferences.json");
    EXPECT_NE(ptest::Slurp(dir.Dir() + "/preferences.json").find("\"k\""), std::string::npos);
    PersistentData::SetOverride("");
}

}  // namespace

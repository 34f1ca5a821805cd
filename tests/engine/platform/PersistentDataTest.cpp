#include "engine/platform/PersistentData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/testing/TempDir.h"

using namespace engine;

namespace {

class PersistentDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        savedXdg_ = xdg ? std::optional<std::string>(xdg) : std::nullopt;
        savedHome_ = home ? std::optional<std::string>(home) : std::nullopt;
        savedProduct_ = PersistentData::ProductName();
        PersistentData::SetOverride("");
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", savedXdg_);
        Restore("HOME", savedHome_);
        PersistentData::SetProductName(savedProduct_);
        PersistentData::SetOverride("");
    }
    static void Restore(const char* name, const std::optional<std::string>& v) {
        if (v) {
            setenv(name, v->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> savedXdg_, savedHome_;
    std::string savedProduct_;
};

TEST_F(PersistentDataTest, FollowsXdgDataHomeThenHomeThenTheOverride) {
    engine::testing::TempDir dir;
    PersistentData::SetProductName("Game");
    setenv("XDG_DATA_HOME", (dir.Dir() + "/xdg/").c_str(), 1);
    EXPECT_EQ(PersistentData::Path(), dir.Dir() + "/xdg/Game");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Dir() + "/xdg/Game")) << "created on first use";

    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", dir.Dir().c_str(), 1);
    EXPECT_EQ(PersistentData::Path(), dir.Dir() + "/.local/share/Game");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PersistentData::Path(), dir.Dir() + "/.local/share/Game");

    PersistentData::SetOverride(dir.Dir() + "/data/");
    EXPECT_EQ(PersistentData::Path(), dir.Dir() + "/data");
    EXPECT_EQ(PersistentData::DefaultPath(), dir.Dir() + "/.local/share/Game");
}

TEST_F(PersistentDataTest, AFolderThatCannotBeMadeIsReportedOnceAndTriedAgain) {
    engine::testing::TempDir dir;
    std::ofstream(dir.Dir() + "/file") << "x";
    const std::string blocked = dir.Dir() + "/file/data";
    PersistentData::SetOverride(blocked);
    LogCapture log;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PersistentData::Path(), blocked);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Cannot create the data folder " + blocked));

    // Once it can be made, it is.
    std::filesystem::remove(dir.Dir() + "/file");
    EXPECT_EQ(PersistentData::Path(), blocked);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace

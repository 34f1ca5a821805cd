#include "engine/platform/PersistentData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PlatformTestSupport.h"
#include "engine/core/Engine.h"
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
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", savedXdg_);
        Restore("HOME", savedHome_);
    }
    static void Restore(const char* name, const std::optional<std::string>& v) {
        if (v) {
            setenv(name, v->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> savedXdg_, savedHome_;
    Engine engine_;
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

TEST_F(PersistentDataTest, TheOverrideAndTheProductNameAreTheEnginesOwn) {
    engine::testing::TempDir dir;
    setenv("XDG_DATA_HOME", (dir.Dir() + "/xdg").c_str(), 1);
    PersistentData::SetProductName("Game");
    PersistentData::SetOverride(dir.Dir() + "/data");
    {
        Engine other;
        EXPECT_EQ(PersistentData::ProductName(), "Unnamed");
        EXPECT_EQ(PersistentData::Path(), dir.Dir() + "/xdg/Unnamed");
    }
    EXPECT_EQ(PersistentData::ProductName(), "Game");
    EXPECT_EQ(PersistentData::Path(), dir.Dir() + "/data");
}

}  // namespace

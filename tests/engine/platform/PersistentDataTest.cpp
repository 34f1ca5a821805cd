/*
 * Checks where the data folder lies, how its creation fails and recovers, and how processes are
 * kept from sharing it. The static PersistentData calls act on the current Engine, so the fixture
 * owns one and tests may nest another. Path picks the override or a default built from the
 * environment, and creates the folder on use. Hold locks the folder for this process and clears
 * leftover temporary files once the lock is won.
 */
#include "engine/platform/PersistentData.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/testing/TempDir.h"

using namespace engine;

namespace {

// Environment variables belong to the whole process, so they are saved before and put back after
// each test, even when an assertion ends it early.
class PersistentDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // The value is copied because a later setenv may invalidate the pointer from getenv. An
        // empty optional stands for unset, which differs from set but empty.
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
    // The trailing slash must not show up doubled in the resulting path.
    setenv("XDG_DATA_HOME", (dir.Dir() + "/xdg/").c_str(), 1);
    EXPECT_EQ(PersistentData::Path(), dir.Dir() + "/xdg/Game");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Dir() + "/xdg/Game")) << "created on first use";

    // A relative XDG_DATA_HOME is treated as if it were not set, so the path falls back to
    // .local/share under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", dir.Dir().c_str(), 1);
    EXPECT_EQ(PersistentData::Path(), dir.Dir() + "/.local/share/Game");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PersistentData::Path(), dir.Dir() + "/.local/share/Game");

    PersistentData::SetOverride(dir.Dir() + "/data/");
    EXPECT_EQ(PersistentData::Path(), dir.Dir() + "/data");
    // DefaultPath still tells where the data would go without the override.
    EXPECT_EQ(PersistentData::DefaultPath(), dir.Dir() + "/.local/share/Game");
}

TEST_F(PersistentDataTest, AFolderThatCannotBeMadeIsReportedOnceAndTriedAgain) {
    engine::testing::TempDir dir;
    // A regular file where a parent folder is needed makes creation fail for every user, root
    // included, which permissions would not.
    std::ofstream(dir.Dir() + "/file") << "x";
    const std::string blocked = dir.Dir() + "/file/data";
    PersistentData::SetOverride(blocked);
    LogCapture log;
    // The path is returned even though the folder is missing; five failures in a row log one
    // error.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PersistentData::Path(), blocked);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Cannot create the data folder " + blocked));

    // Once it can be made, it is.
    std::filesystem::remove(dir.Dir() + "/file");
    EXPECT_EQ(PersistentData::Path(), blocked);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(PersistentDataTest, TheOverrideAndTheProductNameAreTheEnginesOwn) {
    engine::testing::TempDir dir;
    setenv("XDG_DATA_HOME", (dir.Dir() + "/xdg").c_str(), 1);
    PersistentData::SetProductName("Game");
    PersistentData::SetOverride(dir.Dir() + "/data");
    {
        // A new Engine becomes the current one, with its own product name and no override. When it
        // is destroyed, the fixture's engine is current again with its settings intact.
        Engine other;
        EXPECT_EQ(PersistentData::ProductName(), "Unnamed");
        EXPECT_EQ(PersistentData::Path(), dir.Dir() + "/xdg/Unnamed");
    }
    EXPECT_EQ(PersistentData::ProductName(), "Game");
    EXPECT_EQ(PersistentData::Path(), dir.Dir() + "/data");
}

TEST_F(PersistentDataTest, OneProcessAtATimeHoldsTheDataFolderAndItsDeathFreesIt) {
    engine::testing::TempDir dir;
    const std::string data = dir.Dir() + "/data";
    PersistentData::SetOverride(data);
    // The pipe lets the parent wait until the child has tried to take the lock; otherwise either
    // process might get there first.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    // The child reports its result, then sleeps with the lock held until it is killed.
    if (other == 0) {
        std::string problem;
        const char held = PersistentData::Hold(problem) ? 'y' : 'n';
        (void)::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(held, 'y');

    // A leftover of the other game's write in progress must survive this game's start.
    std::ofstream(data + "/.Main_Data.nobri.partial-AAAAAAAAAAAA") << "being written";
    std::string problem;
    // A refused Hold must leave the folder alone, since the file could belong to a write that the
    // holder has not finished.
    EXPECT_FALSE(PersistentData::Hold(problem));
    EXPECT_NE(problem.find("The data folder " + data + " is in use by another game"), std::string::npos) << problem;
    EXPECT_TRUE(std::filesystem::exists(data + "/.Main_Data.nobri.partial-AAAAAAAAAAAA"));

    // However the holder ends, the kernel drops its lock.
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    // Waiting for the child first makes sure that it is gone and its lock with it. Now that Hold
    // succeeds, the same file counts as abandoned and is removed.
    EXPECT_TRUE(PersistentData::Hold(problem)) << problem;
    // Success also clears the message left by the refused attempt.
    EXPECT_TRUE(problem.empty());
    EXPECT_FALSE(std::filesystem::exists(data + "/.Main_Data.nobri.partial-AAAAAAAAAAAA")) << "a dead run's leftover";
    // Engines of one process share the folder.
    EXPECT_TRUE(PersistentData::Hold(problem)) << problem;
}

}  // namespace

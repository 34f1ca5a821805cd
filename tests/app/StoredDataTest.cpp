// The shipped game on damaged, full and read-only data folders, started as the program would be: every start reaches a
// playable level, and a save that cannot be written never stops the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "CommandLine.h"
#include "Runner.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so a caller that compares
// contents must first make sure something was there.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next step reads it. Opening truncates an existing file and follows a link.
void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

/// What one start of the program did: its exit status, the levels it played and what it logged.
struct Start {
    int status = -1;
    std::string output;
};

/// Starts the shipped game in this process, as a new start of the program on the data folder would, and
/// autoplays `levels` levels without drawing.
Start Autoplay(const fs::path& data, int levels) {
    // The capture has to exist before the run, since the messages are read from it afterwards.
    // Stderr is a switch shared by the whole process, so it is turned back on once the run ends.
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    app::CommandLine line;
    line.headless = true;
    line.dataDir = data.string();
    line.contentDir = APP_CONTENT;
    line.autoplay = levels;
    app::RunHooks hooks;
    hooks.drawNothing = true;
    Start start;
    // The hook writes into `start` by reference while Run is working, so `start` is declared
    // before it and outlives the run.
    hooks.onLevel = [&](const app::LevelReport& level) { start.output += level.Line() + "\n"; };
    start.status = app::Run(line, hooks);
    engine::Log::SetStderrEnabled(true);
    // Log messages are added after all the level lines, so the order within `output` is not the
    // order in time. Tests search it for a text and must not rely on what comes first.
    for (const engine::LogEntry& e : log.Entries()) start.output += e.message + "\n";
    return start;
}

// Each test gets a new temporary folder. The data folder inside it does not exist at first: a test
// creates it, mounts over it, or leaves that to the program.
class StoredDataTest : public ::testing::Test {
protected:
    ~StoredDataTest() override {
        // The destructor's body runs before the members are destroyed, so the mount is gone by the
        // time temp_ goes. MNT_DETACH takes it out of the tree even if something in it is still
        // open.
        if (mounted_) ::umount2(Data().c_str(), MNT_DETACH);
    }
    fs::path Data() const { return fs::path(temp_.Dir()) / "data"; }
    fs::path Main() const { return Data() / "Main_Data.nobri"; }

    /// A small file system of its own for the data folder; false (with the reason) where mounting is refused.
    bool MountSmallFileSystem(std::string& reason) {
        fs::create_directories(Data());
        if (::mount("tmpfs", Data().c_str(), "tmpfs", 0, "size=256k") != 0) {
            reason = std::string("cannot mount a tmpfs for the data folder (") + std::strerror(errno) +
                     "): the test needs root and a container that allows mounting";
            return false;
        }
        mounted_ = true;
        return true;
    }
    bool RemountReadOnly() {
        // A remount changes the flags of the mount already there and keeps its files, so the save
        // made earlier can still be read.
        return ::mount("tmpfs", Data().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
    }

private:
    engine::testing::TempDir temp_{"stored-data"};
    bool mounted_ = false;
};

TEST_F(StoredDataTest, DamagedStorageFilesStillReachAPlayableLevel) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        // A text the log of the first start must contain.
        const char* problem;
        const char* kept;  // the copy beside the file, if any
    };
    // A null `kept` marks an object that cannot be read and is left where it is; nothing can be
    // saved then, so the second start is expected at level 1 again.
    const std::vector<Case> cases = {
        {"a cut main file", [](const fs::path& f) { WriteBytes(f, R"({"target":[{"tag":"GameData","da)"); }, "not JSON",
         "Main_Data.nobri.unreadable"},
        {"garbage", [](const fs::path& f) { WriteBytes(f, std::string("\x89PNG\0\0", 6)); }, "not JSON",
         "Main_Data.nobri.unreadable"},
        {"a record that is no Base64",
         [](const fs::path& f) {
             // The outer and inner JSON are both valid and the record is four characters long, so
             // it fails on '@' not being in the Base64 alphabet. The name of the copy carries the
             // record's tag, as only that record is set aside.
             WriteBytes(f, R"({"target":[{"tag":"GameData","data":"{\"target\":[\"@@@@\"]}"}]})");
         },
         "not Base64", "Main_Data.nobri.GameData.unreadable"},
        {"a folder in place of the main file", [](const fs::path& f) { fs::create_directories(f / "x"); },
         "Is a directory", nullptr},
        {"garbage settings", [](const fs::path& f) { WriteBytes(f.parent_path() / "Settings_Data.nobri", "{{{"); },
         "not JSON", "Settings_Data.nobri.unreadable"},
        {"nested a hundred thousand deep",
         [](const fs::path& f) {
             // About 200 kB in all, well under the 1 MiB limit, so it is the depth that gets
             // refused and not the size.
             WriteBytes(f, R"({"target":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"x":1})");
         },
         "nested deeper than 256", "Main_Data.nobri.unreadable"},
        {"a number and a NUL", [](const fs::path& f) { WriteBytes(f, std::string("123\0", 4)); }, "a NUL byte",
         "Main_Data.nobri.unreadable"},
        {"larger than the limit",
         [](const fs::path& f) {
             // 2 << 20 is 2,097,152 bytes, twice the limit.
             WriteBytes(f, R"({"target":[{"tag":"GameData","data":")" + std::string(2 << 20, 'x') + R"("}]})");
         },
         "over the limit of 1 MiB", "Main_Data.nobri.unreadable"},
        {"a named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "a named pipe", nullptr},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "a character device",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A save from the case before would start this one at level 2. For a link, remove_all
        // deletes the link and not its target.
        fs::remove_all(Data());
        fs::create_directories(Data());
        c.damage(Main());
        // symlink_status does not follow links. Reading the link to /dev/zero would never end, and
        // opening the pipe would block until a writer came.
        const std::string bytes = fs::is_regular_file(fs::symlink_status(Main())) ? ReadBytes(Main()) : "";
        Start run = Autoplay(Data(), 1);
        EXPECT_EQ(run.status, 0) << run.output;
        // The space after the number keeps "level 1 " from matching level 10 and above.
        EXPECT_NE(run.output.find("level 1 "), std::string::npos) << run.output;
        // Only this copy is the whole main file; the copies of a record or of the settings are
        // checked for existence alone.
        if (c.kept && std::string(c.kept) == "Main_Data.nobri.unreadable") {
            EXPECT_EQ(ReadBytes(Data() / c.kept), bytes) << "nothing stored is lost";
        }
        EXPECT_NE(run.output.find(Data().string()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.problem), std::string::npos) << run.output;
        if (c.kept) {
            EXPECT_TRUE(fs::exists(Data() / c.kept)) << run.output;
        }
        // The next start goes on from the level won (or, where nothing can be saved, plays level 1 again).
        Start next = Autoplay(Data(), 1);
        EXPECT_EQ(next.status, 0) << next.output;
        EXPECT_NE(next.output.find(c.kept ? "level 2 " : "level 1 "), std::string::npos) << next.output;
        if (c.kept) {
            // The second start must find a readable file and so make no further copy.
            EXPECT_FALSE(fs::exists(Data() / (std::string(c.kept) + ".1")));
        } else {
            EXPECT_NE(fs::symlink_status(Main()).type(), fs::file_type::regular) << "what could not be read stays";
        }
    }
}

TEST_F(StoredDataTest, AWonLevelOnAFullOrReadOnlyDiskIsKeptInMemoryAndPlayedOn) {
    std::string reason;
    if (!MountSmallFileSystem(reason)) GTEST_SKIP() << reason;
    Start first = Autoplay(Data(), 1);
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string stored = ReadBytes(Main());
    ASSERT_FALSE(stored.empty());

    // Fill the file system to the last byte.
    {
        // The inner scopes close both streams before the remount below, which fails while a file
        // is open for writing.
        std::ofstream fill(Data() / "fill", std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    {
        std::ofstream fill(Data() / "fill-end", std::ios::binary);
        // Single bytes use up what the 4 KiB blocks left over. The stream turns false once a flush
        // of its buffer is refused, which ends the loop.
        while (fill.put('x')) {
        }
    }
    Start full = Autoplay(Data(), 2);
    EXPECT_EQ(full.status, 0) << full.output;
    // The progress lives on in memory: level 2 is won, then level 3 plays.
    EXPECT_NE(full.output.find("level 2 "), std::string::npos) << full.output;
    EXPECT_NE(full.output.find("level 3 "), std::string::npos) << full.output;
    EXPECT_NE(full.output.find("No space left on device"), std::string::npos) << full.output;
    EXPECT_NE(full.output.find(Main().string()), std::string::npos) << full.output;
    // The failed saves must leave the level 1 save whole, neither emptied nor half replaced.
    EXPECT_EQ(ReadBytes(Main()), stored);

    // The fill files go first because nothing can be removed after the remount, and because a full
    // disk could report its own error instead of the read-only one.
    fs::remove(Data() / "fill");
    fs::remove(Data() / "fill-end");
    ASSERT_TRUE(RemountReadOnly()) << std::strerror(errno);
    Start readOnly = Autoplay(Data(), 1);
    EXPECT_EQ(readOnly.status, 0) << readOnly.output;
    // Level 2 comes up again: its win on the full disk was never stored.
    EXPECT_NE(readOnly.output.find("level 2 "), std::string::npos) << readOnly.output;
    EXPECT_NE(readOnly.output.find("Read-only file system"), std::string::npos) << readOnly.output;
    EXPECT_EQ(ReadBytes(Main()), stored);
}

/// The shipped game as a program of its own on the data folder, autoplaying `levels` levels.
apptest::CommandResult AutoplayProgram(const fs::path& data, int levels) {
    return apptest::RunApp(apptest::ShippedContent(),
                           "--headless --autoplay " + std::to_string(levels) + " --data-dir " + data.string());
}

TEST_F(StoredDataTest, ASecondGameOnTheFolderOfAGameInProgressIsRefusedAndTheProgressStands) {
    // This process is the first game, paused after its save.
    Start first = Autoplay(Data(), 1);
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string stored = ReadBytes(Main());

    apptest::CommandResult second = AutoplayProgram(Data(), 3);
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("The data folder " + Data().string() + " is in use by another game"),
              std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("level 1 "), std::string::npos) << "nothing is played";
    EXPECT_EQ(ReadBytes(Main()), stored);

    // The refusal holds for other processes only: this one can start on its folder again.
    Start resumed = Autoplay(Data(), 1);
    EXPECT_NE(resumed.output.find("level 2 "), std::string::npos) << resumed.output;
}

TEST_F(StoredDataTest, ASaveKilledBeforeItsRenameIsClearedAtTheNextStartAndTheProgressStands) {
    fs::create_directories(Data());
    // The first game runs as its own program, because a start inside this process would keep the
    // folder in use and the last start would be refused.
    apptest::CommandResult first = AutoplayProgram(Data(), 1);
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string stored = ReadBytes(Main());
    // A save that dies mid-write: past the file size limit the kernel ends it with SIGXFSZ.
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        // The limit applies to the child alone. Writing over 8192 bytes must cross 1024, so the
        // file is cut off partway.
        const rlimit small{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &small);
        (void)engine::FileIO::WriteAllText(Main().string(), std::string(8192, ' ') + stored);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    // A child that finished the write would exit normally, so ending by this signal proves the
    // save was interrupted.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    auto leftovers = [this] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(Data()))
            n += engine::FileIO::IsLeftover(e.path().filename().string());
        return n;
    };
    // Exactly one leftover must exist, or the later count of zero and the "Removed 1" message
    // would prove nothing.
    ASSERT_EQ(leftovers(), 1);

    apptest::CommandResult next = AutoplayProgram(Data(), 1);
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_NE(next.output.find("level 2 "), std::string::npos) << next.output;
    EXPECT_NE(next.output.find("Removed 1 unfinished temporary file(s) from " + Data().string()), std::string::npos)
        << next.output;
    EXPECT_EQ(leftovers(), 0);
}

TEST_F(StoredDataTest, LinksPlantedInTheDataFolderAreNeverWrittenThrough) {
    fs::create_directories(Data());
    const fs::path outside = fs::path(Data()).parent_path() / "outside.txt";
    WriteBytes(outside, "the user's own file");
    // The save's temporary name was once this process's id; a leftover-shaped link is removed at start.
    const fs::path oldTemporary = Main().string() + ".tmp." + std::to_string(::getpid());
    const fs::path leftover = Data() / ".Main_Data.nobri.partial-AAAAAAAAAAAA";
    fs::create_symlink(outside, oldTemporary);
    fs::create_symlink(outside, leftover);

    Start run = Autoplay(Data(), 2);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("level 2 "), std::string::npos) << run.output;
    EXPECT_EQ(ReadBytes(outside), "the user's own file");
    // The status is of the entry itself, so a link at this name would not pass as a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Main())));
    EXPECT_FALSE(fs::exists(fs::symlink_status(leftover)));
    Start next = Autoplay(Data(), 1);
    // Two levels were won above, so level 3 shows that the saves reached the real file despite the
    // links.
    EXPECT_NE(next.output.find("level 3 "), std::string::npos) << next.output;
    EXPECT_EQ(ReadBytes(outside), "the user's own file");
}

}  // namespace

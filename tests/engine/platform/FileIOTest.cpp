/*
 * Exercises the file layer against a real filesystem, with a fresh temporary folder for each test.
 * Reads are judged by the returned text, error code and message. Writes are mostly judged by what
 * Slurp finds on disk, so a fault in the reader cannot hide one in the writer. Write tests also
 * look at the folder listing, because a write goes through a temporary file whose name IsLeftover
 * recognises and RemoveLeftovers deletes. Some tests rely on Linux behaviour: tmpfs mounts, device
 * files, fork and the file size limit signal.
 */
#include "engine/platform/FileIO.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/testing/TempDir.h"

using namespace engine;

namespace {

TEST(FileIOTest, ReadAllText_SkipsTheByteOrderMarkOnly) {
    engine::testing::TempDir dir;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(dir.File("bom.txt"), std::ios::binary) << "\xEF\xBB\xBF{\"a\": \"\xE3\x81\x82\"}";
    std::ofstream(dir.File("plain.txt"), std::ios::binary) << "\xEF\xBB";
    FileText bom = FileIO::ReadAllText(dir.File("bom.txt"), FileKind::Storage);
    ASSERT_TRUE(bom);
    EXPECT_EQ(bom.text, "{\"a\": \"\xE3\x81\x82\"}");
    // The mark is three bytes, EF BB BF. With the third missing, both bytes come back untouched.
    EXPECT_EQ(FileIO::ReadAllText(dir.File("plain.txt"), FileKind::Storage).text, "\xEF\xBB")
        << "a partial mark is text";
}

TEST(FileIOTest, ReadAllText_ReportsTheErrorCode) {
    engine::testing::TempDir dir;
    EXPECT_EQ(FileIO::ReadAllText(dir.File("missing"), FileKind::Storage).error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(FileIO::ReadAllText(dir.Dir(), FileKind::Storage).error, std::errc::is_a_directory);
}

// A blocking open of a pipe without a writer waits for one, and /dev/zero has no end, so a
// regression here may show up as a hang rather than a failed expectation.
TEST(FileIOTest, ReadAllText_RefusesWhatIsNoRegularFileWithoutWaiting) {
    engine::testing::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    // The kind of the link's target decides, not the link itself: the expected message speaks of a
    // character device.
    std::filesystem::create_symlink("/dev/zero", dir.File("zero"));
    struct Case {
        std::string path;
        std::error_code error;
        const char* problem;
    };
    // The wording tells two stages apart. A missing path fails with "cannot open", while a folder,
    // pipe or device is refused with "cannot read". A folder keeps the system's own error code
    // instead of NotRegular.
    const Case cases[] = {
        {dir.File("pipe"), FileError::NotRegular, "cannot read the file: it is a named pipe, not a regular file"},
        {dir.File("zero"), FileError::NotRegular, "cannot read the file: it is a character device"},
        {"/dev/null", FileError::NotRegular, "a character device"},
        {dir.Dir(), std::make_error_code(std::errc::is_a_directory), "cannot read the file: Is a directory"},
        {dir.File("missing"), std::make_error_code(std::errc::no_such_file_or_directory),
         "cannot open the file: No such file or directory"},
    };
    for (const Case& c : cases) {
        FileText file = FileIO::ReadAllText(c.path, FileKind::Storage);
        EXPECT_FALSE(file) << c.path;
        EXPECT_EQ(file.error, c.error) << c.path;
        // The expected text is searched for as a fragment, which lets the /dev/null row give just
        // the part that matters.
        EXPECT_NE(file.Problem().find(c.problem), std::string::npos) << file.Problem();
        EXPECT_EQ(file.text, "");
    }
}

TEST(FileIOTest, ReadAllText_HoldsEachKindToItsSizeLimit) {
    engine::testing::TempDir dir;
    const size_t limit = FileIO::SizeLimit(FileKind::Storage);
    // The limit is inclusive: 1048576 bytes are read in full, and one byte more is refused with
    // the actual size in the message.
    EXPECT_EQ(limit, size_t{1} << 20);
    std::ofstream(dir.File("at"), std::ios::binary) << std::string(limit, 'x');
    std::ofstream(dir.File("over"), std::ios::binary) << std::string(limit + 1, 'x');
    EXPECT_EQ(FileIO::ReadAllText(dir.File("at"), FileKind::Storage).text.size(), limit);
    FileText over = FileIO::ReadAllText(dir.File("over"), FileKind::Storage);
    EXPECT_EQ(over.error, FileError::TooLarge);
    EXPECT_EQ(over.Problem(),
              "the file is too large: 1048577 bytes, over the limit of 1 MiB (1048576 bytes) for a storage file");
    // The file that was just refused as storage is accepted here, so a limit belongs to the kind
    // the caller names and not to the file.
    EXPECT_TRUE(FileIO::ReadAllText(dir.File("over"), FileKind::ContentText)) << "content files may be bigger";
    // The remaining kinds may not be stricter than storage, nor allow more than 64 MiB.
    for (FileKind kind : {FileKind::Settings, FileKind::ContentText, FileKind::ContentBinary, FileKind::InputScript}) {
        EXPECT_GE(FileIO::SizeLimit(kind), limit);
        EXPECT_LE(FileIO::SizeLimit(kind), size_t{64} << 20);
    }
}

// The three places are the base name, then ".1" and ".2". KeepCopy returns the path where the
// bytes now lie, which is an existing copy when one is equal.
TEST(FileIOTest, KeepCopy_KeepsAtMostThreeDistinctCopiesAndReusesAnEqualOne) {
    engine::testing::TempDir dir;
    const std::string base = dir.File("f.unreadable");
    std::error_code error;
    EXPECT_EQ(FileIO::KeepCopy(base, "one", error), base);
    EXPECT_EQ(FileIO::KeepCopy(base, "two", error), base + ".1");
    EXPECT_EQ(FileIO::KeepCopy(base, "one", error), base) << "the same bytes are kept once";
    // "six" is as long as "one" and "two", so comparing sizes alone would wrongly reuse one of
    // them.
    EXPECT_EQ(FileIO::KeepCopy(base, "six", error), base + ".2") << "same size, other bytes";
    // The oldest copy makes room for a fourth.
    std::filesystem::last_write_time(base + ".1",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    // The times are set by hand because the copies were written moments apart. The order is now
    // ".1" at two hours, the base at one hour, and ".2" as the newest, so "four" must land in
    // ".1".
    std::filesystem::last_write_time(base, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(FileIO::KeepCopy(base, "four", error), base + ".1");
    EXPECT_FALSE(error);
    EXPECT_EQ(ptest::Slurp(base + ".1"), "four");
    EXPECT_EQ(ptest::Slurp(base), "one");
    EXPECT_FALSE(FileIO::Exists(base + ".3"));

    // A file set aside is moved unread into the oldest place.
    std::ofstream(dir.File("big"), std::ios::binary) << "big bytes";
    // Rewriting ".1" made it new, which leaves the base, one hour old, as the oldest place. Its
    // content "one" is given up for the moved file.
    EXPECT_EQ(FileIO::SetAside(dir.File("big"), base, error), base);
    EXPECT_FALSE(FileIO::Exists(dir.File("big")));
    EXPECT_EQ(ptest::Slurp(base), "big bytes");
    // The move took the source away, so a second try has nothing to move: it returns an empty path
    // and sets the error.
    EXPECT_TRUE(FileIO::SetAside(dir.File("big"), base, error).empty());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST(FileIOTest, WriteAllText_ReplacesTheFileAndLeavesNoTemporary) {
    engine::testing::TempDir dir;
    std::string path = dir.File("save.json");
    // WriteAllText returns an error code that converts to false on success, so ASSERT_FALSE here
    // means the write worked.
    ASSERT_FALSE(FileIO::WriteAllText(path, "first"));
    ASSERT_FALSE(FileIO::WriteAllText(path, "second"));
    EXPECT_EQ(ptest::Slurp(path), "second");
    // Counting the regular files catches a temporary left beside the target under whatever name.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Dir())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
    // Parent folders are not created on the way; their absence is reported to the caller.
    EXPECT_EQ(FileIO::WriteAllText(dir.File("no/such/folder/x"), "x"), std::errc::no_such_file_or_directory);
}

TEST(FileIOTest, WriteAllText_OnAFullDisk_ReportsEnospcAndKeepsTheOldFile) {
    engine::testing::TempDir dir;
    std::string mountPoint = dir.File("small");
    std::filesystem::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small filesystem here (needs root)";
    }
    // Unmounts on every return from the test, a failed ASSERT included. It is declared after dir
    // and so destroyed before it, while the mount point still exists.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{mountPoint};
    std::string path = mountPoint + "/save.json";
    ASSERT_FALSE(FileIO::WriteAllText(path, "stored"));
    // 64 KiB cannot fit into a 16 KiB filesystem, so the write fails before the new text could
    // take the old file's place.
    std::error_code error = FileIO::WriteAllText(path, std::string(64 * 1024, 'x'));
    EXPECT_EQ(error, std::errc::no_space_on_device);
    EXPECT_EQ(ptest::Slurp(path), "stored");
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(mountPoint)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "the temporary file is removed";
}

namespace fs = std::filesystem;

// Collects the names directly inside a folder, links and subfolders included. A set makes
// comparisons independent of the order in which the system lists entries.
std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

TEST(FileIOTest, WriteAllText_NeverWritesThroughAPlantedLink) {
    engine::testing::TempDir dir;
    const std::string outside = dir.File("outside.txt");
    std::ofstream(outside, std::ios::binary) << "the user's own file";
    fs::create_directory(dir.File("data"));
    const std::string target = dir.File("data/Main_Data.nobri");
    // Links under every name a writer could once be predicted to use, and the target itself.
    for (const std::string& planted : {target + ".tmp." + std::to_string(::getpid()), target + ".tmp", target}) {
        SCOPED_TRACE(planted);
        // A link cannot be created over an existing name. In the last round the target itself is
        // planted, and it still exists as the file written by the rounds before.
        fs::remove(planted);
        fs::create_symlink(outside, planted);
        ASSERT_FALSE(FileIO::WriteAllText(target, "progress"));
        EXPECT_EQ(ptest::Slurp(outside), "the user's own file");
        EXPECT_FALSE(fs::is_symlink(target)) << "a link in place of the target is replaced, not followed";
        EXPECT_EQ(ptest::Slurp(target), "progress");
    }
    // The planted ".tmp" names do not have the leftover shape, so a hit here would be a temporary
    // that one of the writes left behind.
    for (const std::string& name : Names(dir.File("data"))) EXPECT_FALSE(FileIO::IsLeftover(name)) << name;
}

TEST(FileIOTest, ASaveKilledBeforeItsRenameLeavesALeftoverThatIsRemovedAndTheFileStands) {
    engine::testing::TempDir dir;
    const std::string target = dir.File("Main_Data.nobri");
    ASSERT_FALSE(FileIO::WriteAllText(target, "stored progress"));
    // The child dies inside the write: past the file size limit the kernel sends SIGXFSZ.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child ends by the signal or by _exit, and neither runs destructors. An ordinary return
    // would destroy the child's copy of dir and carry on with the remaining tests in a second
    // process.
    if (child == 0) {
        // With a limit of 4096 bytes, a write of 65536 is stopped partway, before the rename that
        // would replace the target.
        const rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        (void)FileIO::WriteAllText(target, std::string(64 * 1024, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by this very signal proves that the child was stopped while writing. A normal exit
    // would mean the limit was not reached, and the checks below would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    std::vector<std::string> leftovers;
    for (const std::string& name : Names(dir.Dir())) {
        if (FileIO::IsLeftover(name)) leftovers.push_back(name);
    }
    ASSERT_EQ(leftovers.size(), 1u) << "the killed write's temporary file";
    EXPECT_EQ(ptest::Slurp(target), "stored progress");

    // The return value is the number of entries removed.
    EXPECT_EQ(FileIO::RemoveLeftovers(dir.Dir()), 1);
    EXPECT_EQ(Names(dir.Dir()), std::set<std::string>{"Main_Data.nobri"});
    EXPECT_EQ(ptest::Slurp(target), "stored progress");
}

TEST(FileIOTest, RemoveLeftovers_RemovesOnlyTheGamesOwnTemporaries) {
    engine::testing::TempDir dir;
    const std::string outside = dir.File("outside.txt");
    std::ofstream(outside, std::ios::binary) << "kept";
    const std::string data = dir.File("data");
    fs::create_directory(data);
    struct Case {
        const char* name;
        bool leftover;
    };
    // The rows pin down the shape: a leading dot, a name that is not empty, ".partial-", then
    // exactly twelve ASCII letters or digits. "Ab3dEf9hIj0L" has twelve; the rows after it miss by
    // one either way.
    const Case cases[] = {
        {".Main_Data.nobri.partial-Ab3dEf9hIj0L", true},
        {".preferences.json.partial-000000000000", true},
        {".x.partial-zzzzzzzzzzzz", true},
        {"Main_Data.nobri", false},
        {"Main_Data.nobri.tmp.1234", false},
        {"Main_Data.nobri.unreadable", false},
        {"Main_Data.nobri.partial-Ab3dEf9hIj0L", false},    // not hidden
        {".Main_Data.nobri.partial-Ab3dEf9hIj0", false},    // one letter short
        {".Main_Data.nobri.partial-Ab3dEf9hIj0LM", false},  // one letter long
        {".Main_Data.nobri.partial-Ab3dEf9h-j0L", false},   // not a letter
        {".partial-Ab3dEf9hIj0L", false},                   // no name
        {"notes.txt", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileIO::IsLeftover(c.name), c.leftover) << c.name;
        std::ofstream(data + "/" + c.name, std::ios::binary) << "x";
    }
    // A leftover-shaped link goes itself, never what it points at; a folder of that shape is not the game's.
    fs::create_symlink(outside, data + "/.link.partial-AAAAAAAAAAAA");
    fs::create_directory(data + "/.folder.partial-AAAAAAAAAAAA");

    // Three matching files and the link make four. The folder matches by name too but is neither
    // removed nor counted.
    EXPECT_EQ(FileIO::RemoveLeftovers(data), 4);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(data + "/" + c.name), !c.leftover) << c.name;
    EXPECT_FALSE(fs::is_symlink(data + "/.link.partial-AAAAAAAAAAAA"));
    EXPECT_TRUE(fs::is_directory(data + "/.folder.partial-AAAAAAAAAAAA"));
    EXPECT_EQ(ptest::Slurp(outside), "kept");
}

TEST(FileIOTest, Delete_IsQuietForAMissingFile) {
    engine::testing::TempDir dir;
    ASSERT_FALSE(FileIO::WriteAllText(dir.File("a"), "x"));
    EXPECT_FALSE(FileIO::Delete(dir.File("a")));
    EXPECT_FALSE(FileIO::Exists(dir.File("a")));
    // The second call finds nothing to delete and still reports no error, so callers need not
    // check for the file first.
    EXPECT_FALSE(FileIO::Delete(dir.File("a")));
}

}  // namespace

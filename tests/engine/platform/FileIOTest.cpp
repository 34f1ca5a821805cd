#include "engine/platform/FileIO.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/testing/TempDir.h"

using namespace engine;

namespace {

TEST(FileIOTest, ReadAllText_SkipsTheByteOrderMarkOnly) {
    engine::testing::TempDir dir;
    std::ofstream(dir.File("bom.txt"), std::ios::binary) << "\xEF\xBB\xBF{\"a\": \"\xE3\x81\x82\"}";
    std::ofstream(dir.File("plain.txt"), std::ios::binary) << "\xEF\xBB";
    FileText bom = FileIO::ReadAllText(dir.File("bom.txt"), FileKind::Storage);
    ASSERT_TRUE(bom);
    EXPECT_EQ(bom.text, "{\"a\": \"\xE3\x81\x82\"}");
    EXPECT_EQ(FileIO::ReadAllText(dir.File("plain.txt"), FileKind::Storage).text, "\xEF\xBB")
        << "a partial mark is text";
}

TEST(FileIOTest, ReadAllText_ReportsTheErrorCode) {
    engine::testing::TempDir dir;
    EXPECT_EQ(FileIO::ReadAllText(dir.File("missing"), FileKind::Storage).error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(FileIO::ReadAllText(dir.Dir(), FileKind::Storage).error, std::errc::is_a_directory);
}

TEST(FileIOTest, ReadAllText_RefusesWhatIsNoRegularFileWithoutWaiting) {
    engine::testing::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.File("zero"));
    struct Case {
        std::string path;
        std::error_code error;
        const char* problem;
    };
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
        EXPECT_NE(file.Problem().find(c.problem), std::string::npos) << file.Problem();
        EXPECT_EQ(file.text, "");
    }
}

TEST(FileIOTest, ReadAllText_HoldsEachKindToItsSizeLimit) {
    engine::testing::TempDir dir;
    const size_t limit = FileIO::SizeLimit(FileKind::Storage);
    EXPECT_EQ(limit, size_t{1} << 20);
    std::ofstream(dir.File("at"), std::ios::binary) << std::string(limit, 'x');
    std::ofstream(dir.File("over"), std::ios::binary) << std::string(limit + 1, 'x');
    EXPECT_EQ(FileIO::ReadAllText(dir.File("at"), FileKind::Storage).text.size(), limit);
    FileText over = FileIO::ReadAllText(dir.File("over"), FileKind::Storage);
    EXPECT_EQ(over.error, FileError::TooLarge);
    EXPECT_EQ(over.Problem(),
              "the file is too large: 1048577 bytes, over the limit of 1 MiB (1048576 bytes) for a storage file");
    EXPECT_TRUE(FileIO::ReadAllText(dir.File("over"), FileKind::ContentText)) << "content files may be bigger";
    for (FileKind kind : {FileKind::Settings, FileKind::ContentText, FileKind::ContentBinary, FileKind::InputScript}) {
        EXPECT_GE(FileIO::SizeLimit(kind), limit);
        EXPECT_LE(FileIO::SizeLimit(kind), size_t{64} << 20);
    }
}

TEST(FileIOTest, KeepCopy_KeepsAtMostThreeDistinctCopiesAndReusesAnEqualOne) {
    engine::testing::TempDir dir;
    const std::string base = dir.File("f.unreadable");
    std::error_code error;
    EXPECT_EQ(FileIO::KeepCopy(base, "one", error), base);
    EXPECT_EQ(FileIO::KeepCopy(base, "two", error), base + ".1");
    EXPECT_EQ(FileIO::KeepCopy(base, "one", error), base) << "the same bytes are kept once";
    EXPECT_EQ(FileIO::KeepCopy(base, "six", error), base + ".2") << "same size, other bytes";
    // The oldest copy makes room for a fourth.
    std::filesystem::last_write_time(base + ".1",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    std::filesystem::last_write_time(base, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(FileIO::KeepCopy(base, "four", error), base + ".1");
    EXPECT_FALSE(error);
    EXPECT_EQ(ptest::Slurp(base + ".1"), "four");
    EXPECT_EQ(ptest::Slurp(base), "one");
    EXPECT_FALSE(FileIO::Exists(base + ".3"));

    // A file set aside is moved unread into the oldest place.
    std::ofstream(dir.File("big"), std::ios::binary) << "big bytes";
    EXPECT_EQ(FileIO::SetAside(dir.File("big"), base, error), base);
    EXPECT_FALSE(FileIO::Exists(dir.File("big")));
    EXPECT_EQ(ptest::Slurp(base), "big bytes");
    EXPECT_TRUE(FileIO::SetAside(dir.File("big"), base, error).empty());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST(FileIOTest, WriteAllText_ReplacesTheFileAndLeavesNoTemporary) {
    engine::testing::TempDir dir;
    std::string path = dir.File("save.json");
    ASSERT_FALSE(FileIO::WriteAllText(path, "first"));
    ASSERT_FALSE(FileIO::WriteAllText(path, "second"));
    EXPECT_EQ(ptest::Slurp(path), "second");
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Dir())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
    EXPECT_EQ(FileIO::WriteAllText(dir.File("no/such/folder/x"), "x"), std::errc::no_such_file_or_directory);
}

TEST(FileIOTest, WriteAllText_OnAFullDisk_ReportsEnospcAndKeepsTheOldFile) {
    engine::testing::TempDir dir;
    std::string mountPoint = dir.File("small");
    std::filesystem::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small filesystem here (needs root)";
    }
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{mountPoint};
    std::string path = mountPoint + "/save.json";
    ASSERT_FALSE(FileIO::WriteAllText(path, "stored"));
    std::error_code error = FileIO::WriteAllText(path, std::string(64 * 1024, 'x'));
    EXPECT_EQ(error, std::errc::no_space_on_device);
    EXPECT_EQ(ptest::Slurp(path), "stored");
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(mountPoint)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "the temporary file is removed";
}

TEST(FileIOTest, Delete_IsQuietForAMissingFile) {
    engine::testing::TempDir dir;
    ASSERT_FALSE(FileIO::WriteAllText(dir.File("a"), "x"));
    EXPECT_FALSE(FileIO::Delete(dir.File("a")));
    EXPECT_FALSE(FileIO::Exists(dir.File("a")));
    EXPECT_FALSE(FileIO::Delete(dir.File("a")));
}

}  // namespace

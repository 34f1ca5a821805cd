#include "engine/platform/FileIO.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <filesystem>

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
    EXPECT_EQ(FileIO::ReadAllText(dir.File("plain.txt"), FileKind::Storage).text, "\xEF\xBB") << "a partial mark is text";
}

TEST(FileIOTest, ReadAllText_ReportsTheErrorCode) {
    engine::testing::TempDir dir;
    EXPECT_EQ(FileIO::ReadAllText(dir.File("missing"), FileKind::Storage).error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(FileIO::ReadAllText(dir.Dir(), FileKind::Storage).error, std::errc::is_a_directory);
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

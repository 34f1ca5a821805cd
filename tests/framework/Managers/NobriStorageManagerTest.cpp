/*
 * Pins how tagged values are stored in files, cached in memory and recovered when a file is
 * damaged or a write fails. Most tests save through NobriStorageManager and then compare either
 * the value it loads or the raw text on disk, since the two can differ. The cached lists belong to
 * the current engine and the current data folder, so both must be set up before the first storage
 * call. The last tests bring in other processes: a Python reader, and a writer killed during a
 * save. LocalCacheManager is checked for the same separation between engines.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"
#include "framework/Managers/LocalCacheManager.h"
#include "framework/Managers/NobriStorageManager.h"

namespace {

namespace fs = std::filesystem;
using F = NobriStorageFilename;

class NobriStorageManagerTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the override lands in test_ and points at a folder that
    // exists.
    void SetUp() override { engine::PersistentData::SetOverride(temp_.Dir()); }
    // Goes to the disk and past the cached list, so it shows what was really written.
    static std::string FileText(F f) {
        return engine::FileIO::ReadAllText(NobriStorageManager::ToPath(f), engine::FileKind::Storage).text;
    }
    // Bypasses the manager. The text is noticed only if the current engine has not yet read that
    // file; the temporary stream closes at the end of the statement, so the text is complete on
    // return.
    static void WriteFile(F f, const std::string& text) {
        std::ofstream(NobriStorageManager::ToPath(f), std::ios::binary) << text;
    }
    engine::testing::TestEngine test_;
    engine::testing::TempDir temp_{"nobri"};
    // Initialised from temp_, so it has to stay declared after it.
    const fs::path dir_{temp_.Dir()};
    engine::LogCapture log_;
};

TEST_F(NobriStorageManagerTest, FileFormatIsPinned) {
    NobriStorageManager::Save(F::Settings_Data, "EnabledSE", false);
    // Each entry's data is itself JSON text holding a one-element array, which is why its quotes
    // are escaped inside the outer document.
    EXPECT_EQ(FileText(F::Settings_Data), R"({"target":[{"tag":"EnabledSE","data":"{\"target\":[false]}"}]})");
    NobriStorageManager::Save(F::Settings_Data, "VolumeBGM", 0.5f);
    // The value is escaped twice, once per JSON layer: the quote ends up as \\\" and the single
    // backslash as four, while the slash and é stay as they are.
    NobriStorageManager::Save(F::Main_Data, "GameData", std::string("ab\"c/\\é"));
    EXPECT_EQ(FileText(F::Settings_Data), R"({"target":[{"tag":"EnabledSE","data":"{\"target\":[false]}"},)"
                                          R"({"tag":"VolumeBGM","data":"{\"target\":[0.5]}"}]})");
    EXPECT_EQ(FileText(F::Main_Data), R"({"target":[{"tag":"GameData","data":"{\"target\":[\"ab\\\"c/\\\\é\"]}"}]})");
    EXPECT_EQ(NobriStorageManager::ToPath(F::Main_Data), dir_.string() + "/Main_Data.nobri");
}

TEST_F(NobriStorageManagerTest, ValuesRoundTripThroughTheFile) {
    NobriStorageManager::Save(F::Settings_Data, "VolumeSE", 0.1f);
    NobriStorageManager::Save(F::Settings_Data, "Vibration", false);
    NobriStorageManager::Save(F::Main_Data, "GameData", std::string("text"));
    NobriStorageManager::Reset();  // read back from disk
    // 0.1f has no exact binary form, so equality here means the written digits read back to the
    // very same float.
    EXPECT_EQ(NobriStorageManager::Load<float>(F::Settings_Data, "VolumeSE"), 0.1f);
    EXPECT_FALSE(NobriStorageManager::Load<bool>(F::Settings_Data, "Vibration"));
    EXPECT_EQ(NobriStorageManager::Load<std::string>(F::Main_Data, "GameData"), "text");
}

TEST_F(NobriStorageManagerTest, SavingATagTwiceReplacesInPlace) {
    NobriStorageManager::Save(F::Settings_Data, "A", 1.f);
    NobriStorageManager::Save(F::Settings_Data, "B", 2.f);
    NobriStorageManager::Save(F::Settings_Data, "A", 3.f);
    auto& list = NobriStorageManager::GetDataSetList(F::Settings_Data);
    // Stops the test before list[0] could be read from an empty list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].tag, "A");
    EXPECT_EQ(NobriStorageManager::Load<float>(F::Settings_Data, "A"), 3.f);
}

TEST_F(NobriStorageManagerTest, TagsAreCaseSensitive) {
    NobriStorageManager::Save(F::Settings_Data, "Vibration", true);
    NobriStorageManager::Save(F::Settings_Data, "vibration", false);
    EXPECT_EQ(NobriStorageManager::GetDataSetList(F::Settings_Data).size(), 2u);
    EXPECT_TRUE(NobriStorageManager::Load<bool>(F::Settings_Data, "Vibration"));
}

TEST_F(NobriStorageManagerTest, FreshInstallGivesDefaults) {
    EXPECT_FALSE(NobriStorageManager::Exists(F::Settings_Data));
    EXPECT_TRUE(NobriStorageManager::LoadOrDefault(F::Settings_Data, "EnabledBGM", true));
    EXPECT_EQ(NobriStorageManager::LoadOrDefault(F::Settings_Data, "VolumeBGM", 0.7f), 0.7f);
    // LoadOrDefault handed out 0.7 without storing it, so a plain Load of the same tag still
    // throws.
    EXPECT_THROW(NobriStorageManager::Load<float>(F::Settings_Data, "VolumeBGM"), std::out_of_range);
    NobriStorageManager::Save(F::Settings_Data, "VolumeBGM", 0.25f);
    EXPECT_TRUE(NobriStorageManager::Exists(F::Settings_Data));
}

TEST_F(NobriStorageManagerTest, UnreadableSettingsStartEmptyAndAreKeptAside) {
    WriteFile(F::Settings_Data, "not json at all");
    // This first access reads the file, finds it unusable and sets the copy aside; the Save below
    // then starts from an empty list.
    EXPECT_FALSE(NobriStorageManager::LoadOrDefault(F::Settings_Data, "EnabledSE", false));
    EXPECT_TRUE(fs::exists(NobriStorageManager::ToPath(F::Settings_Data) + ".unreadable"));
    NobriStorageManager::Save(F::Settings_Data, "EnabledSE", true);
    EXPECT_EQ(FileText(F::Settings_Data), R"({"target":[{"tag":"EnabledSE","data":"{\"target\":[true]}"}]})");
    EXPECT_EQ(engine::FileIO::ReadAllText(NobriStorageManager::ToPath(F::Settings_Data) + ".unreadable",
                                          engine::FileKind::Storage)
                  .text,
              "not json at all");
}

TEST_F(NobriStorageManagerTest, UnreadableMainFileReadsEmptyAndTheNextSaveReplacesIt) {
    // Valid JSON of the wrong shape, with a number as tag and no data, is treated like text that
    // cannot be parsed.
    WriteFile(F::Main_Data, "{\"target\":[{\"tag\":1}]}");
    EXPECT_FALSE(NobriStorageManager::Exists(F::Main_Data, "GameData"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, NobriStorageManager::ToPath(F::Main_Data)));
    // Reading leaves the damaged file where it is, beside its copy; it is the next Save that
    // replaces it.
    EXPECT_EQ(FileText(F::Main_Data), "{\"target\":[{\"tag\":1}]}");
    EXPECT_TRUE(fs::exists(NobriStorageManager::ToPath(F::Main_Data) + ".unreadable"));
    NobriStorageManager::Save(F::Main_Data, "GameData", std::string("new"));
    EXPECT_EQ(FileText(F::Main_Data), R"({"target":[{"tag":"GameData","data":"{\"target\":[\"new\"]}"}]})");
}

TEST_F(NobriStorageManagerTest, FailedWriteIsPassedOnAndKeepsTheValueCached) {
    NobriStorageManager::Save(F::Main_Data, "GameData", std::string("old"));
    // A folder in the file's place: no rename replaces it, not even as root.
    const fs::path file = NobriStorageManager::ToPath(F::Main_Data);
    fs::remove(file);
    fs::create_directory(file);
    std::ofstream(file / "keep") << "kept";
    // The list in memory is updated even though the write throws, so after this call memory holds
    // "new" while the disk does not.
    EXPECT_THROW(NobriStorageManager::Save(F::Main_Data, "GameData", std::string("new")), std::system_error);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(engine::FileIO::ReadAllText((file / "keep").string(), engine::FileKind::Storage).text, "kept");
    EXPECT_EQ(NobriStorageManager::Load<std::string>(F::Main_Data, "GameData"), "new");
}

TEST_F(NobriStorageManagerTest, RemoveAndBackups) {
    NobriStorageManager::Save(F::Settings_Data, "A", true);
    NobriStorageManager::Remove(F::Settings_Data, "A");
    // Remove writes the file at once, and taking out the last entry leaves an empty list, not a
    // missing file.
    EXPECT_EQ(FileText(F::Settings_Data), R"({"target":[]})");
    NobriStorageManager::SaveAndBackup(F::Main_Data, "GameData", "record");
    EXPECT_EQ(NobriStorageManager::BackupKey(F::Main_Data, "GameData"), "Main_Data?tag=GameData");
    EXPECT_TRUE(NobriStorageManager::ExistsBackup(F::Main_Data, "GameData"));
    // LoadBackup gives back the bare value, while LoadRawString returns the whole file text with
    // both JSON layers.
    EXPECT_EQ(NobriStorageManager::LoadBackup(F::Main_Data, "GameData"), "record");
    EXPECT_EQ(NobriStorageManager::LoadRawString(F::Main_Data),
              R"({"target":[{"tag":"GameData","data":"{\"target\":[\"record\"]}"}]})");
}

TEST_F(NobriStorageManagerTest, ReaderAcceptsByteOrderMarkAndOtherNumberForms) {
    // The three bytes before the brace are the UTF-8 byte order mark, and 5e-1 is 0.5 in exponent
    // form. Keep a character that is not a hex digit after \xBF, or the escape would swallow it.
    WriteFile(F::Settings_Data, "\xEF\xBB\xBF{\"target\":[{\"tag\":\"V\",\"data\":\"{\\\"target\\\":[5e-1]}\"}]}");
    EXPECT_EQ(NobriStorageManager::Load<float>(F::Settings_Data, "V"), 0.5f);
}

TEST_F(NobriStorageManagerTest, DiskFullIsSwallowedOtherErrorsAreNot) {
    std::system_error full(std::make_error_code(std::errc::no_space_on_device), "write");
    // Called outside any handler, which works because a full disk is logged and not thrown on.
    EXPECT_NO_THROW(NobriStorageManager::IsDiskFull(full, [] { return std::string("The disk is full."); }));
    EXPECT_TRUE(log_.Contains("The disk is full."));
    std::runtime_error other("other");
    try {
        // Really thrown, so that IsDiskFull runs while the exception is being handled; a bare
        // rethrow with none in flight would end the program.
        throw other;
    } catch (const std::exception& e) {
        EXPECT_THROW(NobriStorageManager::IsDiskFull(e, {}), std::runtime_error);
    }
}

TEST_F(NobriStorageManagerTest, EachEngineReadsTheFilesItself) {
    const std::string a1 = R"({"target":[{"tag":"A","data":"{\"target\":[1]}"}]})";
    const std::string a5 = R"({"target":[{"tag":"A","data":"{\"target\":[5]}"}]})";
    NobriStorageManager::Save(F::Settings_Data, "A", 1);
    WriteFile(F::Settings_Data, a5);  // changed behind this engine's back
    {
        engine::testing::TestEngine other;  // side by side: current while it lives
        // The override is set again for each engine, as the data folder is not carried over from
        // the outer one.
        engine::PersistentData::SetOverride(temp_.Dir());
        EXPECT_EQ(NobriStorageManager::Load<int>(F::Settings_Data, "A"), 5);
        // The disk now holds A=5 and B=2, while the outer engine's list still says A=1 and has no
        // B.
        NobriStorageManager::Save(F::Settings_Data, "B", 2);
    }
    // This engine still answers from its own list, and its next save writes that list.
    EXPECT_EQ(NobriStorageManager::Load<int>(F::Settings_Data, "A"), 1);
    EXPECT_FALSE(NobriStorageManager::Exists(F::Settings_Data, "B"));
    // A save writes the whole list, not just the changed tag, so the last writer wins: B and the 5
    // are gone from the file.
    NobriStorageManager::Save(F::Settings_Data, "A", 1);
    EXPECT_EQ(FileText(F::Settings_Data), a1);

    // One after another: nothing carried over.
    std::optional<engine::testing::TestEngine> first;
    first.emplace();
    engine::PersistentData::SetOverride(temp_.Dir());
    EXPECT_EQ(NobriStorageManager::Load<int>(F::Settings_Data, "A"), 1);
    first.reset();
    WriteFile(F::Settings_Data, a5);
    engine::testing::TestEngine second;
    engine::PersistentData::SetOverride(temp_.Dir());
    EXPECT_EQ(NobriStorageManager::Load<int>(F::Settings_Data, "A"), 5);
}

TEST_F(NobriStorageManagerTest, AnotherDataFolderNeverReadsThisFoldersEntries) {
    NobriStorageManager::Save(F::Settings_Data, "A", 1);
    engine::testing::TempDir other("nobri-other");
    // The folder changes under a running engine. Had A's entry stayed in use, the next Save would
    // have written it into the other folder's file.
    engine::PersistentData::SetOverride(other.Dir());
    EXPECT_FALSE(NobriStorageManager::Exists(F::Settings_Data, "A"));
    NobriStorageManager::Save(F::Settings_Data, "B", 2);
    EXPECT_EQ(FileText(F::Settings_Data), R"({"target":[{"tag":"B","data":"{\"target\":[2]}"}]})");

    engine::PersistentData::SetOverride(temp_.Dir());
    EXPECT_TRUE(NobriStorageManager::Exists(F::Settings_Data, "A"));
    EXPECT_FALSE(NobriStorageManager::Exists(F::Settings_Data, "B"));
    EXPECT_EQ(FileText(F::Settings_Data), R"({"target":[{"tag":"A","data":"{\"target\":[1]}"}]})");
}

TEST(LocalCacheManagerTest, BoxedValuesBelongToTheirEngine) {
    engine::testing::TestEngine test;
    LocalCacheManager::Save("DefaultScreenHalfHeight", 480);
    EXPECT_EQ(LocalCacheManager::Load<int>("DefaultScreenHalfHeight"), 480);
    EXPECT_EQ(LocalCacheManager::Load<int>("Absent", 7), 7);
    EXPECT_THROW(LocalCacheManager::Load<int>("Absent"), std::out_of_range);
    // Nothing is converted: a value saved as int must be asked for as int, even where a float
    // could hold it.
    EXPECT_THROW(LocalCacheManager::Load<float>("DefaultScreenHalfHeight"), std::bad_any_cast);
    EXPECT_TRUE(LocalCacheManager::Remove("DefaultScreenHalfHeight"));
    EXPECT_FALSE(LocalCacheManager::Exists("DefaultScreenHalfHeight"));

    LocalCacheManager::Save("Tag", 1);
    {
        engine::testing::TestEngine other;
        EXPECT_FALSE(LocalCacheManager::Exists("Tag"));
        LocalCacheManager::Save("Tag", 2);
    }
    // The inner engine's 2 went into its own cache and left this one alone.
    EXPECT_EQ(LocalCacheManager::Load<int>("Tag"), 1);
}

}  // namespace

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

TEST_F(NobriStorageManagerTest, OutsideJsonReaderParsesTheStorageFile) {
    // The shell command returns 0 when python3 is found; otherwise the test is skipped, not
    // failed.
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    NobriStorageManager::Save(F::Settings_Data, "VolumeSE", 0.25f);
    NobriStorageManager::Save(F::Settings_Data, "Name", std::string("\"quoted\" é"));
    std::string script =
        "import json,sys\n"
        "f=json.load(open(sys.argv[1],encoding='utf-8'))\n"
        "e=f['target']\n"
        "assert [x['tag'] for x in e]==['VolumeSE','Name'], e\n"
        "assert json.loads(e[0]['data'])['target']==[0.25]\n"
        "assert json.loads(e[1]['data'])['target']==['\"quoted\" \\u00e9']\n";
    std::string scriptPath = (dir_ / "check.py").string();
    std::ofstream(scriptPath) << script;
    std::string command = "python3 " + scriptPath + " " + NobriStorageManager::ToPath(F::Settings_Data);
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(NobriStorageManagerTest, WriterKilledMidSaveLeavesAWholeFile) {
    // Two large values, so that a save takes long enough to be killed in the middle of it.
    std::string a(2'000'000, 'a'), b(2'000'000, 'b');
    NobriStorageManager::Save(F::Main_Data, "GameData", a);
    // Whole file texts are kept for comparison, so a file cut short or mixed from both saves
    // matches neither.
    std::string fileA = FileText(F::Main_Data);
    NobriStorageManager::Save(F::Main_Data, "GameData", b);
    std::string fileB = FileText(F::Main_Data);
    for (int round = 0; round < 8; ++round) {
        // The child gets a copy of the engine along with its folder override, so it saves to the
        // same path the parent reads.
        pid_t child = fork();
        // Must come before kill: a failed fork gives -1, and kill(-1) would signal every process
        // this user may signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Alternates b and a so that successive saves differ. The loop has no exit, which
            // keeps the child from running on into the parent's code.
            for (int i = 0;; ++i) NobriStorageManager::Save(F::Main_Data, "GameData", i % 2 ? a : b);
        }
        // The wait grows from 5 to 54 ms over the eight rounds, so the kill lands at different
        // points of a save.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + round * 7));
        kill(child, SIGKILL);
        // Waits until the child is gone, so nothing can still be writing when the file is read.
        waitpid(child, nullptr, 0);
        std::string now = FileText(F::Main_Data);
        // Prints the size and not the text, which would be about two million characters.
        // EXPECT_TRUE on the comparison avoids the dump that EXPECT_EQ would make.
        EXPECT_TRUE(now == fileA || now == fileB) << "round " << round << ": a torn file of " << now.size();
    }
}

}  // namespace

#include "framework/SaveData/BaseSaveDataStore.h"

#include "tests/framework/SaveData/SaveDataFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace savedata_test {
namespace {

using MyLib::SaveData::BaseSaveDataStore;
using MyLib::SaveData::RecordCipher;
using MyLib::SaveData::SaveDataError;
using F = NobriStorageFilename;

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST_F(SaveDataTest, FirstLoadCreatesClearsAndStoresTheRecordBeforeItsHooks) {
    GameSlot slot;
    EXPECT_FALSE(slot.IsLoaded());
    TestRecord& record = slot.Load();
    EXPECT_TRUE(slot.IsLoaded());
    EXPECT_EQ(record.calls, (std::vector<std::string>{"Clear", "PostLoad(stored)", "Verify"}));
    EXPECT_EQ(record.AppVersion(), "2.3.4");
    EXPECT_EQ(record._stg, 1);
    EXPECT_TRUE(NobriStorageManager::Exists(F::Main_Data, "GameData"));

    // Once loaded, the slot reads nothing: not even a vanished file is noticed.
    std::filesystem::remove(MainPath());
    EXPECT_EQ(&slot.Load(), &record);
    EXPECT_FALSE(std::filesystem::exists(MainPath()));
}

TEST_F(SaveDataTest, SavedRecordReadsBackInANewProcess) {
    {
        GameSlot slot;
        slot.Load()._stg = 42;
        slot.Data()->_name = "ルーシー \"L\"";
        slot.Save();
        EXPECT_EQ(slot.Data()->calls.back(), "PreSave");
    }
    NobriStorageManager::Reset();
    GameSlot slot;
    TestRecord& record = slot.Load();
    EXPECT_EQ(record._stg, 42);
    EXPECT_EQ(record._name, "ルーシー \"L\"");
    EXPECT_EQ(record.AppVersion(), "2.3.4");
    EXPECT_EQ(record.calls, (std::vector<std::string>{"PostLoad(stored)", "Verify"}));
}

TEST_F(SaveDataTest, StoredRecordIsTheIvThenAesCbcOfTheJsonInBase64) {
    GameSlot slot;
    slot.Load()._stg = 7;
    slot.Save();
    std::string first = StoredRecord();
    slot.Save();
    std::string second = StoredRecord();
    EXPECT_NE(first, second);  // a fresh IV each time

    for (const std::string& stored : {first, second}) {
        WriteBytes(dir_ / "record.b64", stored);
        ASSERT_EQ(std::system(("openssl base64 -d -A -in " + (dir_ / "record.b64").string() + " -out " +
                               (dir_ / "record.bin").string())
                                  .c_str()),
                  0);
        std::string joined = ReadBytes(dir_ / "record.bin");
        ASSERT_EQ(joined.size() % 16, 0u);
        WriteBytes(dir_ / "cipher.bin", joined.substr(16));
        std::string command = "openssl enc -d -aes-128-cbc -K " + std::string(kKeyHex) + " -iv " +
                              Hex(joined.substr(0, 16)) + " -in " + (dir_ / "cipher.bin").string() + " -out " +
                              (dir_ / "plain.json").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(ReadBytes(dir_ / "plain.json"), R"({"_ver":"2.3.4","_stg":7,"_name":""})");
    }
}

TEST_F(SaveDataTest, SaveBeforeLoadFailsAndWritesNothing) {
    GameSlot slot;
    EXPECT_THROW(slot.Save(), SaveDataError);
    EXPECT_FALSE(std::filesystem::exists(MainPath()));
}

/// Stores a record text under the tag as another process would have left it.
void StoreText(const std::string& text) { NobriStorageManager::Save<std::string>(F::Main_Data, "GameData", text); }

std::string WithBadPadding() {
    // With one block, the last plain byte is the IV's last byte XOR a known value: clearing the padding byte
    // 0x0E of "{}" to 0 makes the padding invalid whatever the IV was.
    std::string joined = RecordCipher::Base64Decode(RecordCipher(kKey).Encrypt("{}"));
    joined[15] = static_cast<char>(joined[15] ^ 0x0E);
    return RecordCipher::Base64Encode(joined);
}

TEST_F(SaveDataTest, UnreadableRecordFailsEveryLoadAndIsKeptBesideTheFile) {
    std::string good = RecordCipher(kKey).Encrypt(R"({"_ver":"1.0","_stg":9,"_name":""})");
    struct Case {
        const char* name;
        std::string stored;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"wrong key", RecordCipher("AnotherKey16Char").Encrypt(R"({"_ver":"1.0","_stg":9})"), ""},
        {"truncated Base64", good.substr(0, good.size() - 3), "not Base64"},
        {"whole groups cut", good.substr(0, good.size() - 4), "whole block"},
        {"too short", good.substr(0, 20), "too short"},
        {"bad padding", WithBadPadding(), "padding"},
        {"not Base64", "@@@@" + good.substr(4), "not Base64"},
        {"not JSON", RecordCipher(kKey).Encrypt("{\"_stg\":"), "not valid JSON"},
        {"JSON of another shape", RecordCipher(kKey).Encrypt(R"({"_stg":"seven"})"), "_stg"},
        {"JSON that is no object", RecordCipher(kKey).Encrypt("[1,2]"), "object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        NobriStorageManager::Reset();
        StoreText(c.stored);
        std::string fileBefore = MainText();
        log_.Clear();

        GameSlot slot;
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                slot.Load();
                ADD_FAILURE() << "loaded";
            } catch (const SaveDataError& e) {
                EXPECT_NE(std::string(e.what()).find("\"GameData\""), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            }
            EXPECT_FALSE(slot.IsLoaded());
        }
        EXPECT_THROW(slot.Save(), SaveDataError);
        EXPECT_EQ(MainText(), fileBefore);
        EXPECT_EQ(ReadBytes(BaseSaveDataStore::KeptRecordPath(F::Main_Data, "GameData")), c.stored);
        EXPECT_FALSE(std::filesystem::exists(BaseSaveDataStore::KeptRecordPath(F::Main_Data, "GameData") + ".1"));
        EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2);
        for (const auto& entry : log_.Entries()) {
            EXPECT_EQ(entry.message.find(kKey), std::string::npos);
            EXPECT_EQ(entry.message.find("AnotherKey16Char"), std::string::npos);
        }
    }
}

TEST_F(SaveDataTest, AnEntryThatIsNoTextIsKeptAsItsData) {
    NobriStorageManager::Save(F::Main_Data, "GameData", 5);
    GameSlot slot;
    EXPECT_THROW(slot.Load(), SaveDataError);
    EXPECT_EQ(ReadBytes(BaseSaveDataStore::KeptRecordPath(F::Main_Data, "GameData")), R"({"target":[5]})");
}

TEST_F(SaveDataTest, ADifferentKeptRecordGetsANumberedFile) {
    StoreText("AAAA");
    EXPECT_THROW(GameSlot().Load(), SaveDataError);
    StoreText("BBBB");
    EXPECT_THROW(GameSlot().Load(), SaveDataError);
    std::string kept = BaseSaveDataStore::KeptRecordPath(F::Main_Data, "GameData");
    EXPECT_EQ(ReadBytes(kept), "AAAA");
    EXPECT_EQ(ReadBytes(kept + ".1"), "BBBB");
}

TEST_F(SaveDataTest, ANewRecordKeepsTheTextOfAMainFileThatCouldNotBeRead) {
    WriteBytes(MainPath(), "{\"target\":[{\"tag\":\"GameData\",\"data\":");  // cut short
    GameSlot slot;
    EXPECT_ANY_THROW(slot.Load());     // the storage file's own error, on its first read
    TestRecord& record = slot.Load();  // the file kind now reads as empty: a new record
    EXPECT_EQ(record._stg, 1);
    EXPECT_EQ(ReadBytes(MainPath() + ".kept"), "{\"target\":[{\"tag\":\"GameData\",\"data\":");
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, MainPath() + ".kept"));
}

TEST_F(SaveDataTest, NoNewRecordIsWrittenOverAMainFileThatCannotBeRead) {
    std::filesystem::create_directories(MainPath());  // exists, but reading it fails
    GameSlot slot;
    EXPECT_ANY_THROW(slot.Load());
    EXPECT_THROW(slot.Load(), SaveDataError);
    EXPECT_TRUE(std::filesystem::is_directory(MainPath()));
    EXPECT_FALSE(slot.IsLoaded());
}

TEST_F(SaveDataTest, KeyComesFromTheSettingsAndIsNeverShown) {
    UseSettings("\"other\":1");
    GameSlot slot;
    try {
        slot.Load();
        ADD_FAILURE() << "loaded without a key";
    } catch (const SaveDataError& e) {
        EXPECT_NE(std::string(e.what()).find("recordKey"), std::string::npos);
    }
    EXPECT_FALSE(NobriStorageManager::Exists(F::Main_Data, "GameData"));

    UseSettings("\"recordKey\":\"Short\"");
    try {
        GameSlot().Load();
        ADD_FAILURE() << "loaded with a short key";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()).find("Short"), std::string::npos);
    }

    // A longer key text is cut to its first 16 bytes.
    UseSettings(std::string("\"recordKey\":\"") + kKey + "AndMore\"");
    GameSlot().Load();
    EXPECT_NO_THROW(RecordCipher(kKey).Decrypt(StoredRecord()));
}

}  // namespace
}  // namespace savedata_test

/*
 * Takes a save slot through loading, saving and reloading in a real folder and checks what ends up
 * on disk: the encrypted record, the copies kept of damaged data, and a file that must stay
 * because it cannot be read. Tests put data in place through the storage manager or by writing the
 * main file directly, and then load a new GameSlot. The storage manager is used through static
 * calls, so its state outlives a slot; Reset plays the part of a new process and has to come
 * between changing the file and loading it again.
 */
#include "framework/SaveData/BaseSaveDataStore.h"

#include "tests/framework/SaveData/SaveDataFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace savedata_test {
namespace {

using MyLib::SaveData::BaseSaveDataStore;
using MyLib::SaveData::RecordCipher;
using MyLib::SaveData::SaveDataError;
using F = NobriStorageFilename;

// Binary mode keeps the bytes as they are. A file that is missing or cannot be opened reads as an
// empty string, not as an error.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the caller goes on. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}
std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The bytes must be unsigned: where char is signed, a byte from 0x80 up would give a negative
    // index. 0xA7 becomes digits[10] and digits[7], "a7".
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
    // The record notes its own hooks. "stored" in the second entry means that the new record was
    // already in storage when PostLoad ran.
    EXPECT_EQ(record.calls, (std::vector<std::string>{"Clear", "PostLoad(stored)", "Verify"}));
    EXPECT_EQ(record.AppVersion(), "2.3.4");
    EXPECT_EQ(record._stg, 1);
    EXPECT_TRUE(NobriStorageManager::Exists(F::Main_Data, "GameData"));

    // Once loaded, the slot reads nothing: not even a vanished file is noticed.
    std::filesystem::remove(MainPath());
    EXPECT_EQ(&slot.Load(), &record);
    // Still gone, so the second Load did not write the file again either.
    EXPECT_FALSE(std::filesystem::exists(MainPath()));
}

TEST_F(SaveDataTest, SavedRecordReadsBackInANewProcess) {
    {
        GameSlot slot;
        slot.Load()._stg = 42;
        // Quotes and text outside ASCII have to survive both the JSON escaping and the cipher.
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
    // A record that was found is not cleared, so the list starts with PostLoad. It also shows that
    // the list itself is not saved, or the first slot's entries would come before it.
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

    // The openssl command line tool undoes the record here. Decrypt would not do, as it would
    // agree with a matching mistake in Encrypt. The tool must be installed for this test to pass.
    for (const std::string& stored : {first, second}) {
        WriteBytes(dir_ / "record.b64", stored);
        ASSERT_EQ(std::system(("openssl base64 -d -A -in " + (dir_ / "record.b64").string() + " -out " +
                               (dir_ / "record.bin").string())
                                  .c_str()),
                  0);
        std::string joined = ReadBytes(dir_ / "record.bin");
        // The IV takes 16 bytes and the cipher text whole blocks. The JSON below has 36 bytes, is
        // padded to 48 and gives 64 with the IV.
        ASSERT_EQ(joined.size() % 16, 0u);
        WriteBytes(dir_ / "cipher.bin", joined.substr(16));
        std::string command = "openssl enc -d -aes-128-cbc -K " + std::string(kKeyHex) + " -iv " +
                              Hex(joined.substr(0, 16)) + " -in " + (dir_ / "cipher.bin").string() + " -out " +
                              (dir_ / "plain.json").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        // Compared as exact text, so the order of the fields and the lack of spaces are held fixed
        // too.
        EXPECT_EQ(ReadBytes(dir_ / "plain.json"), R"({"_ver":"2.3.4","_stg":7,"_name":""})");
    }
}

TEST_F(SaveDataTest, SaveBeforeLoadFailsAndWritesNothing) {
    GameSlot slot;
    // There is no record to write before a Load. The call has to throw before it creates the main
    // file.
    EXPECT_THROW(slot.Save(), SaveDataError);
    EXPECT_FALSE(std::filesystem::exists(MainPath()));
}

/// Stores a record text under the tag as another process would have left it.
void StoreText(const std::string& text) { NobriStorageManager::Save<std::string>(F::Main_Data, "GameData", text); }

std::string WithBadPadding() {
    // With one block, the last plain byte is the IV's last byte XOR a known value: clearing the padding byte
    // 0x0E of "{}" to 0 makes the padding invalid whatever the IV was.
    std::string joined = RecordCipher::Base64Decode(RecordCipher(kKey).Encrypt("{}"));
    // Index 15 is still in the IV, which CBC XORs into the first decrypted block. "{}" fills 2 of
    // its 16 bytes, so the last one holds the padding length 14, or 0x0E; XORed with itself it
    // becomes 0, which no valid padding can say.
    joined[15] = static_cast<char>(joined[15] ^ 0x0E);
    return RecordCipher::Base64Encode(joined);
}

/// The main file holding the record text, as an entry of the storage file.
std::string MainFileWith(const std::string& stored) {
    return NobriStorageManager::ToText({NobriStorageManager::DataSet::CreateInstance("GameData", stored)});
}

TEST_F(SaveDataTest, DamagedFilesAndRecordsStartAfreshAndAreKeptOnce) {
    std::string good = RecordCipher(kKey).Encrypt(R"({"_ver":"1.0","_stg":9,"_name":""})");
    std::string cutFile = MainFileWith(good);
    // Half of the text leaves its brackets open, so the storage file as a whole no longer parses.
    cutFile.resize(cutFile.size() / 2);
    struct Case {
        const char* name;
        std::string file;      // the main file's bytes
        std::string keptText;  // what is kept beside it
        bool wholeFile;        // kept as the storage file's copy, else as the record's
        const char* problem;
    };
    // Here the storage file is sound and only the record in it is damaged, so the record's text
    // alone is kept.
    auto record = [](const char* name, const std::string& stored, const char* problem) {
        return Case{name, MainFileWith(stored), stored, false, problem};
    };
    // Here the storage file itself cannot be understood, so all its bytes are kept. The garbage
    // case passes its length of 10 because its first byte is zero and would end a C string at
    // once.
    auto file = [](const char* name, const std::string& bytes, const char* problem) {
        return Case{name, bytes, bytes, true, problem};
    };
    // The cuts are chosen by length. The good record has 64 bytes, or 88 Base64 characters.
    // Without 3 characters it has 85, which is no whole number of groups of four. Without 4 it
    // decodes to 63 bytes, 47 of them after the IV, which is no whole block. Its first 20
    // characters give 15 bytes, fewer than the IV needs.
    const std::vector<Case> cases = {
        record("wrong key", RecordCipher("AnotherKey16Char").Encrypt(R"({"_ver":"1.0","_stg":9})"), ""),
        record("truncated Base64", good.substr(0, good.size() - 3), "not Base64"),
        record("whole groups cut", good.substr(0, good.size() - 4), "whole block"),
        record("too short", good.substr(0, 20), "too short"),
        record("bad padding", WithBadPadding(), "padding"),
        record("not Base64", "@@@@" + good.substr(4), "not Base64"),
        record("not JSON", RecordCipher(kKey).Encrypt("{\"_stg\":"), "not valid JSON"),
        record("JSON of another shape", RecordCipher(kKey).Encrypt(R"({"_stg":"seven"})"), "_stg"),
        record("JSON that is no object", RecordCipher(kKey).Encrypt("[1,2]"), "object"),
        {"an entry that is no text", R"({"target":[{"tag":"GameData","data":"{\"target\":[5]}"}]})",
         R"({"target":[5]})", false, "not a text"},
        file("a cut file", cutFile, "not JSON"),
        file("garbage", std::string("\x00\xff\x13garbage", 10), "not JSON"),
        file("no list of entries", R"({"target":{"tag":"GameData"}})", "no list of entries"),
        file("an entry without a text tag", R"({"target":[{"tag":1,"data":""}]})", "without a text tag"),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy kept by an earlier case would differ from this one and push it to a numbered
        // name, so each case starts in an empty folder.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const std::string kept =
            c.wholeFile ? MainPath() + ".unreadable" : BaseSaveDataStore::KeptRecordPath(F::Main_Data, "GameData");
        // Two starts that find the same damage (as after a save that failed): the bytes are kept once.
        for (int start = 0; start < 2; ++start) {
            WriteBytes(MainPath(), c.file);
            NobriStorageManager::Reset();
            log_.Clear();
            GameSlot slot;
            // 1 is the value a cleared record starts with; the good record, from which some of the
            // damaged ones are cut, holds 9.
            EXPECT_EQ(slot.Load()._stg, 1);
            EXPECT_EQ(slot.Data()->calls.front(), "Clear");
            ASSERT_EQ(log_.Count(engine::LogLevel::Error), 1);
            const std::string& message = log_.Entries().front().message;
            EXPECT_NE(message.find(MainPath()), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
            EXPECT_NE(message.find(kept), std::string::npos) << message;
            // Neither the key in use nor the one the foreign record was made with may show up in
            // the log.
            EXPECT_EQ(message.find(kKey), std::string::npos);
            EXPECT_EQ(message.find("AnotherKey16Char"), std::string::npos);
            EXPECT_EQ(ReadBytes(kept), c.keptText);
            // On the second start the same bytes are already kept, so no numbered copy may appear.
            EXPECT_FALSE(std::filesystem::exists(kept + ".1"));
            // The fresh record replaces the damaged one, and the next start reads it.
            NobriStorageManager::Reset();
            // Fails as well if the damaged text is still in place: decrypting it either throws or
            // gives JSON without this value.
            EXPECT_EQ(RecordCipher(kKey).Decrypt(StoredRecord()).find(R"("_stg":1)") != std::string::npos, true);
        }
    }
}

TEST_F(SaveDataTest, ADifferentKeptRecordGetsANumberedFile) {
    // Both texts are valid Base64 but decode to 3 bytes, too short for a record. They differ, so
    // the second must not replace the copy of the first.
    StoreText("AAAA");
    GameSlot().Load();
    StoreText("BBBB");
    NobriStorageManager::Reset();
    GameSlot().Load();
    std::string kept = BaseSaveDataStore::KeptRecordPath(F::Main_Data, "GameData");
    EXPECT_EQ(ReadBytes(kept), "AAAA");
    EXPECT_EQ(ReadBytes(kept + ".1"), "BBBB");
}

TEST_F(SaveDataTest, AMainFileThatCannotBeReadIsNeverReplaced) {
    namespace fs = std::filesystem;
    // A plain open for reading blocks on a pipe that has no writer, and /dev/zero never ends. A
    // storage that simply read whatever is at the path would hang in these cases.
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* problem;
        fs::file_type type;  // what stays in the file's place
    };
    // Kinds of file that even root cannot read as a file, so the rule holds when the tests run as root.
    std::vector<Case> cases = {
        {"a folder in its place", [&] { fs::create_directories(MainPath()); }, "Is a directory",
         fs::file_type::directory},
        {"a named pipe in its place", [&] { ASSERT_EQ(::mkfifo(MainPath().c_str(), 0600), 0); }, "a named pipe",
         fs::file_type::fifo},
        {"a link to /dev/zero in its place", [&] { fs::create_symlink("/dev/zero", MainPath()); }, "a character device",
         fs::file_type::symlink},
    };
    if (::geteuid() != 0) {  // root reads whatever the file mode says
        cases.push_back({"no read permission",
                         [&] {
                             // The mode set below still allows writing, so a plain overwrite would
                             // succeed. Only the rule under test protects the old record.
                             WriteBytes(MainPath(), MainFileWith(RecordCipher(kKey).Encrypt(R"({"_stg":4})")));
                             fs::permissions(MainPath(), fs::perms::owner_write);
                         },
                         "Permission denied", fs::file_type::regular});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all does not follow links, so after the link case it removes the link and leaves
        // /dev/zero alone.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        c.make();
        NobriStorageManager::Reset();
        log_.Clear();
        GameSlot slot;
        // Load falls back to a cleared record in memory instead of throwing; it is Save that has
        // to refuse.
        EXPECT_EQ(slot.Load()._stg, 1);  // the game plays
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, MainPath()));
        EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.problem));
        slot.Data()->_stg = 2;
        try {
            slot.Save();
            ADD_FAILURE() << "saved over a file that could not be read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(MainPath()), std::string::npos) << e.what();
        }
        // symlink_status looks at the link itself. With status, the link case would report the
        // device behind it.
        EXPECT_EQ(fs::symlink_status(MainPath()).type(), c.type);
        fs::permissions(dir_, fs::perms::owner_all);
        if (c.type == fs::file_type::regular) {
            // The test cannot read the file either until its mode is opened up; then the old entry
            // must still be inside.
            std::filesystem::permissions(MainPath(), std::filesystem::perms::owner_all);
            EXPECT_NE(MainText().find("GameData"), std::string::npos);
        }
    }
}

TEST_F(SaveDataTest, KeyComesFromTheSettingsAndIsNeverShown) {
    UseSettings("\"other\":1");
    GameSlot slot;
    try {
        slot.Load();
        ADD_FAILURE() << "loaded without a key";
    } catch (const SaveDataError& e) {
        // The error names the missing setting, so the cause can be found from the message alone.
        EXPECT_NE(std::string(e.what()).find("recordKey"), std::string::npos);
    }
    // Without a key nothing may be stored, not even in plain form.
    EXPECT_FALSE(NobriStorageManager::Exists(F::Main_Data, "GameData"));

    // A key that is too short is reported by another exception type than a missing one. These
    // settings must take effect although an earlier load has failed, so a failed attempt may not
    // leave a cipher behind.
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
    // The record was written under the longer text, so reading it with kKey alone shows that the
    // rest has no effect.
    EXPECT_NO_THROW(RecordCipher(kKey).Decrypt(StoredRecord()));
}

}  // namespace
}  // namespace savedata_test

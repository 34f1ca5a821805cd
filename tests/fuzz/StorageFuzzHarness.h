/*
 * Drives the stored-data readers and aborts the process when data that was accepted doesn't
 * survive being written and read again. Input may be refused: a reported problem or one of the
 * caught exception types ends that path quietly, while other exceptions escape from the run. One
 * text takes several independent paths, so a refusal by one reader doesn't keep the next from
 * seeing it.
 */
#pragma once

// Feeds one input to every reader of stored or scripted data: as a storage file, as an encrypted record and
// as its decrypted JSON, and as an input script. Shared by the libFuzzer target and the bounded mutation test.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/JsonRecord.h"
#include "framework/Managers/NobriStorageManager.h"
#include "framework/SaveData/BaseSaveData.h"
#include "framework/SaveData/RecordCipher.h"
#include "framework/SaveData/SaveDataError.h"

namespace fuzz {

/// A record with a field of each kind a save record holds.
class StorageRecord : public MyLib::SaveData::BaseSaveData {
public:
    int _stg = 0;
    float _rate = 1;
    bool _seen = false;
    std::string _name;
    std::vector<int> _stages;
};

class StorageHarness {
public:
    static constexpr const char* kKey = "FuzzRecordKeyAbc";

    StorageHarness() : cipher_(kKey) {
        // A function-local static, so the type is registered once per process even if several
        // harnesses are built.
        static const bool registered =
            engine::TypeBuilder<StorageRecord, MyLib::SaveData::BaseSaveData>("Fuzz.StorageRecord")
                .Field("_stg", &StorageRecord::_stg)
                .Field("_rate", &StorageRecord::_rate)
                .Field("_seen", &StorageRecord::_seen)
                .Field("_name", &StorageRecord::_name)
                .Field("_stages", &StorageRecord::_stages)
                .Done();
        (void)registered;
        engine::Log::SetStderrEnabled(false);
    }

    // Lets a caller encrypt with the harness's own key, to make inputs that get past Decrypt in
    // Run.
    const MyLib::SaveData::RecordCipher& Cipher() const { return cipher_; }

    void Run(std::string_view text) {
        ReadStorageFile(text);
        try {
            ReadRecord(cipher_.Decrypt(text));
        } catch (const MyLib::SaveData::SaveDataError&) {
        }
        // The raw text also goes straight to the record reader, so plain JSON is tried without
        // having to decrypt first.
        ReadRecord(text);
        // Must hold for arbitrary bytes, including an empty text. It stands outside the try blocks
        // because a refusal here isn't an accepted outcome.
        if (cipher_.Decrypt(cipher_.Encrypt(text)) != text) Fail("a record does not decrypt to what was encrypted");
        try {
            engine::ScriptedInput::Parse(text, "fuzz");
        } catch (const engine::ScriptedInputError&) {
        }
    }

private:
    // Aborts instead of throwing, so the catch blocks can't swallow a failed check and libFuzzer
    // records the input as a crash.
    [[noreturn]] static void Fail(const char* what) {
        std::fprintf(stderr, "storage fuzz: %s\n", what);
        std::abort();
    }

    static void ReadStorageFile(std::string_view text) {
        std::string problem;
        auto list = NobriStorageManager::ParseText(text, problem);
        if (!problem.empty()) return;
        std::string again;
        auto back = NobriStorageManager::ParseText(NobriStorageManager::ToText(list), again);
        // The sizes are compared first, which keeps back[i] in range in the loop below.
        if (!again.empty() || back.size() != list.size()) Fail("a storage file does not read back as written");
        for (size_t i = 0; i < list.size(); ++i) {
            if (back[i].tag != list[i].tag || back[i].data != list[i].data) Fail("an entry changes on rewrite");
            // Each type is tried in its own block, so an entry that can't be read as text is still
            // tried as a number and as a flag.
            try {
                list[i].Load<std::string>();
            } catch (const std::exception&) {
            }
            try {
                list[i].Load<float>();
            } catch (const std::exception&) {
            }
            try {
                list[i].Load<bool>();
            } catch (const std::exception&) {
            }
        }
    }

    // An empty problem list means the text was accepted. The record is then written and must be
    // accepted again; the field values themselves aren't compared.
    static void ReadRecord(std::string_view json) {
        StorageRecord record;
        if (!engine::JsonRecord::FromText(json, record).empty()) return;
        StorageRecord again;
        if (!engine::JsonRecord::FromText(engine::JsonRecord::ToText(record), again).empty()) {
            Fail("a record does not read back as written");
        }
    }

    MyLib::SaveData::RecordCipher cipher_;
};

}  // namespace fuzz

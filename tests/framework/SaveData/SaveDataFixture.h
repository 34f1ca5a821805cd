/*
 * Sets up a small save record, a slot for it and a fixture that lets save-data tests run against a
 * temporary folder and their own record key. SetUp loads the settings text and points
 * PersistentData at the temp folder, so files written through NobriStorageManager land there. The
 * record logs its hooks in calls, while the fixture's static helpers read the stored file back for
 * comparison. The tag "GameData" ties the slot, the record's PostLoad check and StoredRecord
 * together, so it must change in all three at once.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Settings.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"
#include "framework/Managers/NobriStorageManager.h"
#include "framework/SaveData/BaseSaveData.h"
#include "framework/SaveData/BaseSaveDataStore.h"
#include "framework/SaveData/RecordCipher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace savedata_test {

/// A progress-like record that notes its hooks.
class TestRecord : public MyLib::SaveData::BaseSaveData {
public:
    // Starts at 0, a value that Clear and Verify both replace by 1, so 0 marks a record that has
    // been through neither.
    int _stg = 0;
    std::string _name;
    std::vector<std::string> calls;

    // The base is cleared first; the log in calls is kept and extended, so one list shows the hook
    // order across clears.
    void Clear() override {
        BaseSaveData::Clear();
        _stg = 1;
        calls.push_back("Clear");
    }
    // Looks in the main file at the moment of the hook: "PostLoad(stored)" means the tag was
    // already on disk by then, plain "PostLoad" that it was not.
    void PostLoadProcess() override {
        const std::string path = NobriStorageManager::ToPath(NobriStorageFilename::Main_Data);
        bool stored =
            engine::FileIO::ReadAllText(path, engine::FileKind::Storage).text.find("GameData") != std::string::npos;
        calls.push_back(stored ? "PostLoad(stored)" : "PostLoad");
    }
    void PreSaveProcess() override { calls.push_back("PreSave"); }
    void Verify() override {
        if (_stg <= 0) _stg = 1;
        calls.push_back("Verify");
    }
};

class GameSlot : public MyLib::SaveData::BaseSaveDataStore::BaseData<TestRecord> {
public:
    std::string TagName() const override { return "GameData"; }
};

inline constexpr const char* kKey = "TestRecordKeyAbc";
// The 16 characters of kKey as two hex digits each, so the two constants must change together.
inline constexpr const char* kKeyHex = "546573745265636f72644b6579416263";

/// Settings with a version and a record key of the test's own.
inline std::string SettingsText(const std::string& keyJson) {
    // keyJson is pasted between the braces of "values", so it must be a list of JSON members
    // without outer braces; an empty string gives an empty object.
    return R"({"productName":"SaveDataTest","version":"2.3.4","firstScene":"Main","physicsStep":0.02,)"
           R"("layers":["Default"],"values":{)" +
           keyJson + "}}";
}

class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestFolderAndKey(); }
    /// The test's settings and data folder, in the current engine.
    void UseTestFolderAndKey() {
        UseSettings(std::string("\"recordKey\":\"") + kKey + "\"");
        engine::PersistentData::SetOverride(temp_.Dir());
    }

    static void UseSettings(const std::string& valuesJson) {
        // A failed ASSERT leaves only this function, so the caller still runs on; problems.front()
        // is evaluated only on failure, when the list is not empty.
        auto problems = engine::Settings::Instance().LoadText(SettingsText(valuesJson), "test-settings.json");
        ASSERT_TRUE(problems.empty()) << problems.front();
    }
    static std::string MainPath() { return NobriStorageManager::ToPath(NobriStorageFilename::Main_Data); }
    static std::string MainText() { return engine::FileIO::ReadAllText(MainPath(), engine::FileKind::Storage).text; }
    static std::string StoredRecord() {
        return NobriStorageManager::Load<std::string>(NobriStorageFilename::Main_Data, "GameData");
    }

    // A fresh engine for each test: its own storage lists and record cipher.
    engine::testing::TestEngine test_;
    engine::testing::TempDir temp_{"savedata"};
    // Must stay below temp_, since members are initialised in the order of declaration and this
    // one reads temp_.
    const std::filesystem::path dir_{temp_.Dir()};
    engine::LogCapture log_;
};

}  // namespace savedata_test

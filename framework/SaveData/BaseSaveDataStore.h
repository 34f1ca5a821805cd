#pragma once

#include "engine/core/Log.h"
#include "engine/platform/JsonRecord.h"
#include "framework/Managers/NobriStorageFilename.h"
#include "framework/Managers/NobriStorageManager.h"
#include "framework/SaveData/BaseSaveData.h"
#include "framework/SaveData/RecordCipher.h"
#include "framework/SaveData/SaveDataError.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace MyLib::SaveData {

/// Save records as encrypted string entries of a storage file. A game's store derives from this and holds
/// one slot per record.
///
/// A stored record that cannot be read (damaged Base64, bad padding, JSON that is not the record) is kept
/// once in a file beside the storage file and logged with the file and the problem; the load then gives a
/// fresh record, so a damaged file never locks the player out. When the text could not be kept, the storage
/// file is protected for the run: the game plays on, and its saves fail and leave the file as it is.
class BaseSaveDataStore {
public:
    virtual ~BaseSaveDataStore() = default;

    /// The stored record, or a new cleared one (saved at once) when the tag is absent or unreadable. Only a
    /// missing record key fails.
    template <class T>
    static std::unique_ptr<T> LoadCore(NobriStorageFilename fileName, const std::string& tag) {
        static_assert(std::is_base_of_v<BaseSaveData, T> && std::is_default_constructible_v<T>);
        RecordCipher::Shared();  // a missing key is a build to fix: it fails here, before anything is read
        auto record = std::make_unique<T>();
        if (NobriStorageManager::Exists(fileName, tag)) {
            if (ReadRecord(fileName, tag,
                           [&](std::string_view json) { return engine::JsonRecord::FromText(json, *record); })) {
                return record;
            }
            record = std::make_unique<T>();  // the failed parse may have set some fields
        }
        record->Clear();
        try {
            SaveCore(fileName, tag, *record);
        } catch (const std::exception& e) {
            // The record lives in memory; the next save tries again.
            engine::Log::Error("The new record \"" + tag + "\" is not saved yet: " + e.what());
        }
        return record;
    }

    template <class T>
    static void SaveCore(NobriStorageFilename fileName, const std::string& tag, const T& data) {
        static_assert(std::is_base_of_v<BaseSaveData, T>);
        std::string text = RecordCipher::Shared().Encrypt(engine::JsonRecord::ToText(data));
        NobriStorageManager::Save<std::string>(fileName, tag, text);
    }

    /// The slot of one record: loaded on first use, then held; Save writes it.
    template <class T>
    class BaseData {
    public:
        virtual ~BaseData() = default;

        /// The loaded record; null before the first load.
        T* Data() const { return data_.get(); }
        void Data(std::unique_ptr<T> data) { data_ = std::move(data); }
        virtual std::string TagName() const { return {}; }
        bool IsLoaded() const { return data_ != nullptr; }

        /// Reads nothing once loaded. Fails only without a record key; the slot stays empty then.
        T& Load() {
            if (data_) return *data_;
            data_ = LoadCore<T>(NobriStorageFilename::Main_Data, TagName());
            data_->PostLoadProcess();
            data_->Verify();
            return *data_;
        }

        /// Throws SaveDataError before a successful load; nothing is written then.
        void Save() {
            if (!data_) throw SaveDataError("The record \"" + TagName() + "\" is saved before it was loaded");
            data_->PreSaveProcess();
            SaveCore(NobriStorageFilename::Main_Data, TagName(), *data_);
        }

    private:
        std::unique_ptr<T> data_;
    };

    /// Where the text of an unreadable record of the tag is kept (a number is added when taken).
    static std::string KeptRecordPath(NobriStorageFilename fileName, const std::string& tag);

private:
    /// Loads the entry's text, decrypts it and hands the JSON to parse (which returns the problem, if any).
    /// On any failure: keeps the text beside the storage file (or protects the file), logs, returns false.
    static bool ReadRecord(NobriStorageFilename fileName, const std::string& tag,
                           const std::function<std::string(std::string_view)>& parse);
};

}  // namespace MyLib::SaveData

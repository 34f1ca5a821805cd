#pragma once

#include "engine/platform/JsonRecord.h"
#include "framework/Managers/NobriStorageFilename.h"
#include "framework/Managers/NobriStorageManager.h"
#include "framework/SaveData/BaseSaveData.h"
#include "framework/SaveData/RecordCipher.h"
#include "framework/SaveData/SaveDataError.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace MyLib::SaveData {

/// Save records as encrypted string entries of a storage file. A game's store derives from this and holds
/// one slot per record.
///
/// A stored record that cannot be read (damaged Base64, a wrong key, bad padding, JSON that is not the
/// record) fails the load with SaveDataError and a logged error; the entry stays as it is, and its text is
/// also kept in a file beside the storage file, so no later write can lose it. A fresh record is never
/// written over a storage file that holds the tag on disk without keeping that file's text first.
class BaseSaveDataStore {
public:
    virtual ~BaseSaveDataStore() = default;

    /// The stored record, or a new cleared one that is saved at once when the tag is absent.
    template <class T>
    static std::unique_ptr<T> LoadCore(NobriStorageFilename fileName, const std::string& tag) {
        static_assert(std::is_base_of_v<BaseSaveData, T> && std::is_default_constructible_v<T>);
        auto record = std::make_unique<T>();
        if (NobriStorageManager::Exists(fileName, tag)) {
            ReadRecord(fileName, tag,
                       [&](std::string_view json) { return engine::JsonRecord::FromText(json, *record); });
            return record;
        }
        GuardFreshRecord(fileName, tag);
        record->Clear();
        SaveCore(fileName, tag, *record);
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

        /// Reads nothing once loaded. A failed load leaves the slot empty and passes the error on.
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
    /// On any failure: logs, keeps the text beside the storage file and throws SaveDataError.
    static void ReadRecord(NobriStorageFilename fileName, const std::string& tag,
                           const std::function<std::string(std::string_view)>& parse);
    /// Before a fresh record is saved: when the file on disk holds the tag after all (its first read failed),
    /// its text is kept beside it; when it exists but cannot be read, throws rather than write over it.
    static void GuardFreshRecord(NobriStorageFilename fileName, const std::string& tag);
};

}  // namespace MyLib::SaveData

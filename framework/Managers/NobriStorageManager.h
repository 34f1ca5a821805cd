#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/Managers/NobriStorageFilename.h"

/// Tagged values in the storage files: each file is read once into memory, lookups are answered from there
/// and every change rewrites the whole file. The lists in memory belong to the current engine and are keyed
/// by the file's path, so another engine or another data folder reads the files afresh.
///
/// A file that is not a storage file (cut, garbage, wrong shape, nested too deep) reads as empty: its bytes
/// are kept once beside it (".unreadable") and the next save replaces it; a file over the size limit is moved
/// there unread. A file that cannot be read at all (no permission, a folder, pipe or device in its place), or
/// whose bytes could not be kept, also reads as empty but is never written in this run: every save of that
/// kind fails and leaves it as it is.
class NobriStorageManager {
public:
    static constexpr const char* FileExtension = ".nobri";

    /// One tagged entry: `data` is the compact JSON of a one-element Serialization<T>.
    struct DataSet {
        std::string tag;
        std::string data;

        template <class T>
        static DataSet CreateInstance(const std::string& tag, const T& value) {
            DataSet d;
            d.Save(tag, value);
            return d;
        }
        template <class T>
        void Save(const std::string& newTag, const T& value) {
            tag = newTag;
            std::string text;
            if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T> || std::is_same_v<T, std::string>) {
                text = ValueText(value);
            } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
                text = ValueText(static_cast<int64_t>(value));
            } else if constexpr (std::is_integral_v<T>) {
                text = ValueText(static_cast<uint64_t>(value));
            } else {
                text = RecordText(RecordType<T>(), &value);
            }
            data = "{\"target\":[" + text + "]}";
        }
        /// Throws std::invalid_argument when the entry holds a value of another form.
        template <class T>
        T Load() const {
            if constexpr (std::is_same_v<T, bool>) {
                return LoadBool();
            } else if constexpr (std::is_floating_point_v<T>) {
                return static_cast<T>(LoadNumber());
            } else if constexpr (std::is_integral_v<T>) {
                return static_cast<T>(LoadInteger());
            } else if constexpr (std::is_same_v<T, std::string>) {
                return LoadString();
            } else {
                T record{};
                LoadRecord(RecordType<T>(), &record);
                return record;
            }
        }

    private:
        // The value in the record serializer's compact form, and read back; the JSON stays in the .cpp.
        static std::string ValueText(bool value);
        static std::string ValueText(float value);
        static std::string ValueText(double value);
        static std::string ValueText(int64_t value);
        static std::string ValueText(uint64_t value);
        static std::string ValueText(const std::string& value);
        static std::string RecordText(const engine::TypeInfo& type, const void* record);
        template <class T>
        static const engine::TypeInfo& RecordType() {
            const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(typeid(T));
            if (!type) throw std::invalid_argument(std::string("record type is not registered: ") + typeid(T).name());
            return *type;
        }
        bool LoadBool() const;
        double LoadNumber() const;
        int64_t LoadInteger() const;
        std::string LoadString() const;
        void LoadRecord(const engine::TypeInfo& type, void* record) const;
    };

    static std::string ToPath(NobriStorageFilename filename);
    /// Whether the file is on disk (the cache is not consulted).
    static bool Exists(NobriStorageFilename filename);
    /// Whether the file's entries hold the tag (reads the file on first use).
    static bool Exists(NobriStorageFilename filename, const std::string& tag);

    template <class T>
    static void Save(NobriStorageFilename filename, const std::string& tag, const T& value) {
        SaveList(filename, SaveDataSet(filename, tag, value));
    }
    /// The value of the first entry with the tag; an absent tag is an error.
    template <class T>
    static T Load(NobriStorageFilename filename, const std::string& tag) {
        const DataSet* d = LoadDataSet(filename, tag);
        if (!d) throw std::out_of_range("No entry \"" + tag + "\" in " + ToString(filename));
        return d->Load<T>();
    }
    template <class T>
    static T LoadOrDefault(NobriStorageFilename filename, const std::string& tag, const T& defaultValue) {
        return Exists(filename, tag) ? Load<T>(filename, tag) : defaultValue;
    }
    static void Remove(NobriStorageFilename filename, const std::string& tag);
    /// Forgets every cached list; each file is read again on next use.
    static void Reset();

    /// Save<string> with every error swallowed, then the backup in any case.
    static void SaveAndBackup(NobriStorageFilename filename, const std::string& tag, const std::string& value);
    /// The value in the preference store under "{file}?tag={tag}".
    static void SaveBackup(NobriStorageFilename filename, const std::string& tag, const std::string& value);
    static bool ExistsBackup(NobriStorageFilename filename, const std::string& tag);
    static std::string LoadBackup(NobriStorageFilename filename, const std::string& tag);
    static std::string BackupKey(NobriStorageFilename filename, const std::string& tag);

    static std::string LoadRawString(NobriStorageFilename filename);
    static void SaveRawString(NobriStorageFilename filename, const std::string& str);

    /// A disk-full error is reported to the user and not passed on; any other error is raised again.
    static void IsDiskFull(const std::exception& ex, const std::function<std::string()>& getDiskFullMessage);

    /// The cached list of a file kind in the current data folder, read on first use; never fails (see above).
    static std::vector<DataSet>& GetDataSetList(NobriStorageFilename filename);

    /// From now on in this run every save of the kind fails with the reason, and the file stays as it is.
    static void Protect(NobriStorageFilename filename, const std::string& reason);

    /// The entries of a storage file's text; on a text that is not one, no entries and the problem.
    static std::vector<DataSet> ParseText(std::string_view text, std::string& problem);
    /// The storage file's text of the entries.
    static std::string ToText(const std::vector<DataSet>& list);

private:
    template <class T>
    static std::vector<DataSet>& SaveDataSet(NobriStorageFilename filename, const std::string& tag, const T& value) {
        auto& list = GetDataSetList(filename);
        for (auto& d : list) {
            if (d.tag == tag) {
                d.Save(tag, value);
                return list;
            }
        }
        list.push_back(DataSet::CreateInstance(tag, value));
        return list;
    }
    static const DataSet* LoadDataSet(NobriStorageFilename filename, const std::string& tag);
    static void SaveList(NobriStorageFilename filename, const std::vector<DataSet>& list);
    static std::vector<DataSet> LoadList(NobriStorageFilename filename);
    /// Logs where an unreadable file's bytes were kept; when they could not be (kept is empty), protects it.
    static std::vector<DataSet> KeptUnreadable(NobriStorageFilename filename, const std::string& problem,
                                               const std::string& kept, const std::error_code& error);

    /// The current engine's lists, by path.
    static std::map<std::string, std::vector<DataSet>>& Cache();
    /// Why a file must not be written, by path.
    static std::map<std::string, std::string>& Protected();
};

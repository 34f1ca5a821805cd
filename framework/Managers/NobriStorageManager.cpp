#include "framework/Managers/NobriStorageManager.h"

#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/PreferenceStore.h"

std::string ToString(NobriStorageFilename filename) {
    switch (filename) {
        case NobriStorageFilename::Main_Data:
            return "Main_Data";
        case NobriStorageFilename::Settings_Data:
            return "Settings_Data";
        case NobriStorageFilename::Wallet_Data:
            return "Wallet_Data";
    }
    return std::to_string(static_cast<int>(filename));
}

namespace {

using Json = nlohmann::ordered_json;

std::string Quoted(const std::string& text) { return Json(text).dump(-1, ' ', false, Json::error_handler_t::strict); }

/// Keeps the bytes of a file that could not be read, so that the next save cannot lose them.
void KeepUnreadableCopy(const std::string& path, const std::string& text) {
    std::string aside = path + ".unreadable";
    for (int i = 1; engine::FileIO::Exists(aside); ++i) aside = path + ".unreadable." + std::to_string(i);
    if (auto ec = engine::FileIO::WriteAllText(aside, text)) {
        engine::Log::Error("Could not keep a copy of the unreadable file " + path + ": " + ec.message());
    } else {
        engine::Log::Warning("Kept a copy of the unreadable file " + path + " as " + aside);
    }
}

/// The lists read from the storage files, by the file's path: each engine reads its own.
struct StorageCache : engine::EngineService {
    std::map<std::string, std::vector<NobriStorageManager::DataSet>> lists;
};

}  // namespace

std::map<std::string, std::vector<NobriStorageManager::DataSet>>& NobriStorageManager::Cache() {
    return engine::Engine::Current().Service<StorageCache>().lists;
}

std::string NobriStorageManager::ToPath(NobriStorageFilename filename) {
    return engine::PersistentData::Path() + "/" + ToString(filename) + FileExtension;
}

bool NobriStorageManager::Exists(NobriStorageFilename filename) { return engine::FileIO::Exists(ToPath(filename)); }

bool NobriStorageManager::Exists(NobriStorageFilename filename, const std::string& tag) {
    return LoadDataSet(filename, tag) != nullptr;
}

std::vector<NobriStorageManager::DataSet> NobriStorageManager::LoadList(NobriStorageFilename filename) {
    std::string path = ToPath(filename);
    if (!engine::FileIO::Exists(path)) return {};
    engine::FileText file = engine::FileIO::ReadAllText(path);
    if (!file) throw std::system_error(file.error, "Cannot read " + path);
    Json root = Json::parse(file.text, nullptr, false);
    std::string problem;
    std::vector<DataSet> list;
    if (root.is_discarded()) {
        problem = "not JSON";
    } else if (!root.is_object() || !root.contains("target") || !root["target"].is_array()) {
        problem = "no list of entries";
    } else {
        for (auto& entry : root["target"]) {
            if (!entry.is_object() || !entry.value("tag", Json()).is_string() ||
                !entry.value("data", Json()).is_string()) {
                problem = "an entry without a text tag and data";
                break;
            }
            list.push_back({entry["tag"].get<std::string>(), entry["data"].get<std::string>()});
        }
    }
    if (!problem.empty()) {
        KeepUnreadableCopy(path, file.text);
        throw std::runtime_error("The storage file " + path + " is unreadable: " + problem);
    }
    return list;
}

std::vector<NobriStorageManager::DataSet>& NobriStorageManager::GetDataSetList(NobriStorageFilename filename) {
    std::string key = ToPath(filename);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    try {
        auto& list = cache[key];
        list = LoadList(filename);
        return list;
    } catch (const std::exception& e) {
        auto& list = cache[key];
        list.clear();
        if (filename == NobriStorageFilename::Settings_Data) {
            engine::Log::Warning(std::string("Settings start empty: ") + e.what());
            return list;
        }
        throw;
    }
}

const NobriStorageManager::DataSet* NobriStorageManager::LoadDataSet(NobriStorageFilename filename,
                                                                     const std::string& tag) {
    for (auto& d : GetDataSetList(filename)) {
        if (d.tag == tag) return &d;
    }
    return nullptr;
}

void NobriStorageManager::SaveList(NobriStorageFilename filename, const std::vector<DataSet>& list) {
    std::string text = "{\"target\":[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += ',';
        text += "{\"tag\":" + Quoted(list[i].tag) + ",\"data\":" + Quoted(list[i].data) + "}";
    }
    text += "]}";
    std::string path = ToPath(filename);
    if (auto ec = engine::FileIO::WriteAllText(path, text)) throw std::system_error(ec, "Cannot write " + path);
}

void NobriStorageManager::Remove(NobriStorageFilename filename, const std::string& tag) {
    auto& list = GetDataSetList(filename);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->tag == tag) {
            list.erase(it);
            SaveList(filename, list);
            return;
        }
    }
}

void NobriStorageManager::Reset() { Cache().clear(); }

std::string NobriStorageManager::BackupKey(NobriStorageFilename filename, const std::string& tag) {
    return ToString(filename) + "?tag=" + tag;
}

void NobriStorageManager::SaveAndBackup(NobriStorageFilename filename, const std::string& tag,
                                        const std::string& value) {
    try {
        Save<std::string>(filename, tag, value);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Saving \"") + tag + "\" failed; the backup keeps it: " + e.what());
    }
    SaveBackup(filename, tag, value);
}

void NobriStorageManager::SaveBackup(NobriStorageFilename filename, const std::string& tag, const std::string& value) {
    auto& store = engine::PreferenceStore::Shared();
    store.SetString(BackupKey(filename, tag), value);
    if (auto ec = store.Save()) engine::Log::Error("Cannot save the preference store: " + ec.message());
}

bool NobriStorageManager::ExistsBackup(NobriStorageFilename filename, const std::string& tag) {
    return engine::PreferenceStore::Shared().HasKey(BackupKey(filename, tag));
}

std::string NobriStorageManager::LoadBackup(NobriStorageFilename filename, const std::string& tag) {
    return engine::PreferenceStore::Shared().GetString(BackupKey(filename, tag));
}

std::string NobriStorageManager::LoadRawString(NobriStorageFilename filename) {
    std::string path = ToPath(filename);
    engine::FileText file = engine::FileIO::ReadAllText(path);
    if (!file) throw std::system_error(file.error, "Cannot read " + path);
    return file.text;
}

void NobriStorageManager::SaveRawString(NobriStorageFilename filename, const std::string& str) {
    std::string path = ToPath(filename);
    if (auto ec = engine::FileIO::WriteAllText(path, str)) throw std::system_error(ec, "Cannot write " + path);
}

void NobriStorageManager::IsDiskFull(const std::exception& ex, const std::function<std::string()>& getDiskFullMessage) {
    auto* system = dynamic_cast<const std::system_error*>(&ex);
    bool full = system && (system->code() == std::errc::no_space_on_device || system->code().value() == EDQUOT);
    if (!full) throw;
    // The alert itself shows nothing on the device; the texts go to the log.
    std::string message = getDiskFullMessage ? getDiskFullMessage() : std::string();
    engine::Log::Warning(std::string(ex.what()) + " / " + message);
}

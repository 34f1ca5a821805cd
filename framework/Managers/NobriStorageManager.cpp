/*
 * Keeps tagged values in one JSON file per storage name and mirrors a file in memory once it is
 * used. The first read goes from GetDataSetList through LoadList to ParseText, later ones straight
 * to the cached list; a save or removal edits that list and SaveList writes it out whole. JSON is
 * nested twice: the file lists tag and data texts, and a data text is itself JSON holding one
 * value, parsed when that value is loaded. Loading can mark a path as protected, which SaveList
 * checks before writing. Backups go to the preference store instead.
 */
#include "framework/Managers/NobriStorageManager.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/JsonRecord.h"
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
    // A number cast to the enum without a name gives its digits, so 7 would use the file 7.nobri.
    return std::to_string(static_cast<int>(filename));
}

namespace {

using Json = nlohmann::ordered_json;

/// The lists read from the storage files and the files that must not be written, by the file's path: each
/// engine reads its own.
struct StorageCache : engine::EngineService {
    std::map<std::string, std::vector<NobriStorageManager::DataSet>> lists;
    std::map<std::string, std::string> protectedFiles;
};

/// The one value of an entry's {"target":[value]}.
Json EntryValue(const NobriStorageManager::DataSet& entry) {
    Json json;
    if (std::string problem = engine::json::Parse(entry.data, json); !problem.empty()) {
        throw std::invalid_argument("the entry \"" + engine::json::Brief(entry.tag) + "\": " + problem);
    }
    auto target = json.find("target");
    if (target == json.end() || !target->is_array() || target->empty()) {
        throw std::invalid_argument("the entry \"" + engine::json::Brief(entry.tag) + "\" is empty");
    }
    return std::move((*target)[0]);
}

// Strict handling makes dump throw on text that is not valid UTF-8, so a bad string value stops
// Save before the entry's data or the file changes.
std::string StrictText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::strict); }

}  // namespace

std::string NobriStorageManager::DataSet::ValueText(bool value) { return value ? "true" : "false"; }
// Json would widen the float to double and print 0.1f as 0.10000000149011612, so floats take the
// record serializer's own text.
std::string NobriStorageManager::DataSet::ValueText(float value) { return engine::JsonRecord::FloatText(value); }
// NaN and infinity have no JSON form and are written as null, which LoadNumber refuses.
std::string NobriStorageManager::DataSet::ValueText(double value) { return Json(value).dump(); }
std::string NobriStorageManager::DataSet::ValueText(int64_t value) { return StrictText(Json(value)); }
std::string NobriStorageManager::DataSet::ValueText(uint64_t value) { return StrictText(Json(value)); }
std::string NobriStorageManager::DataSet::ValueText(const std::string& value) { return StrictText(Json(value)); }

std::string NobriStorageManager::DataSet::RecordText(const engine::TypeInfo& type, const void* record) {
    return engine::JsonRecord::ToText(type, record);
}

bool NobriStorageManager::DataSet::LoadBool() const {
    const Json value = EntryValue(*this);
    if (!value.is_boolean()) throw std::invalid_argument("expected true or false, got " + engine::json::BriefValue(value));
    return value.get<bool>();
}

double NobriStorageManager::DataSet::LoadNumber() const {
    const Json value = EntryValue(*this);
    if (!value.is_number()) throw std::invalid_argument("expected a number, got " + engine::json::BriefValue(value));
    return value.get<double>();
}

int64_t NobriStorageManager::DataSet::LoadInteger() const {
    const Json value = EntryValue(*this);
    // 5.0 is refused, while unsigned values pass. A uint64_t above the int64_t range survives the
    // detour: 18446744073709551615 leaves here as -1, and Load casts that back to
    // 18446744073709551615.
    if (!value.is_number_integer()) throw std::invalid_argument("expected an integer, got " + engine::json::BriefValue(value));
    return value.get<int64_t>();
}

std::string NobriStorageManager::DataSet::LoadString() const {
    const Json value = EntryValue(*this);
    if (!value.is_string()) throw std::invalid_argument("expected a string, got " + engine::json::BriefValue(value));
    return value.get<std::string>();
}

void NobriStorageManager::DataSet::LoadRecord(const engine::TypeInfo& type, void* record) const {
    const std::string problem = engine::JsonRecord::FromJson(type, record, EntryValue(*this));
    if (!problem.empty()) throw std::invalid_argument(problem);
}

std::map<std::string, std::vector<NobriStorageManager::DataSet>>& NobriStorageManager::Cache() {
    return engine::Engine::Current().Service<StorageCache>().lists;
}

std::map<std::string, std::string>& NobriStorageManager::Protected() {
    return engine::Engine::Current().Service<StorageCache>().protectedFiles;
}

std::string NobriStorageManager::ToPath(NobriStorageFilename filename) {
    return engine::PersistentData::Path() + "/" + ToString(filename) + FileExtension;
}

bool NobriStorageManager::Exists(NobriStorageFilename filename) { return engine::FileIO::Exists(ToPath(filename)); }

bool NobriStorageManager::Exists(NobriStorageFilename filename, const std::string& tag) {
    return LoadDataSet(filename, tag) != nullptr;
}

std::vector<NobriStorageManager::DataSet> NobriStorageManager::ParseText(std::string_view text, std::string& problem) {
    // Callers must test problem, not the list: a valid file without entries also returns an empty
    // list.
    problem.clear();
    Json root;
    if (std::string why = engine::json::Parse(text, root); !why.empty()) {
        problem = "not JSON: " + why;
        return {};
    }
    auto target = root.is_object() ? root.find("target") : root.end();
    if (target == root.end() || !target->is_array()) {
        problem = "no list of entries";
        return {};
    }
    std::vector<DataSet> list;
    for (const Json& entry : *target) {
        auto tag = entry.is_object() ? entry.find("tag") : entry.end();
        auto data = entry.is_object() ? entry.find("data") : entry.end();
        // One bad entry rejects the whole text, including entries already collected, so a damaged
        // file is never partly loaded. The data text is not parsed here; its errors show when the
        // value is loaded.
        if (tag == entry.end() || data == entry.end() || !tag->is_string() || !data->is_string()) {
            problem = "an entry without a text tag and data";
            return {};
        }
        list.push_back({tag->get<std::string>(), data->get<std::string>()});
    }
    return list;
}

std::string NobriStorageManager::ToText(const std::vector<DataSet>& list) {
    Json entries = Json::array();
    // Data goes in as a string, so its quotes are escaped: the tag n with value 5 becomes
    // {"target":[{"tag":"n","data":"{\"target\":[5]}"}]}.
    for (const DataSet& d : list) entries.push_back({{"tag", d.tag}, {"data", d.data}});
    return Json{{"target", std::move(entries)}}.dump(-1, ' ', false, Json::error_handler_t::strict);
}

std::vector<NobriStorageManager::DataSet> NobriStorageManager::LoadList(NobriStorageFilename filename) {
    const std::string path = ToPath(filename);
    if (!engine::FileIO::Exists(path)) return {};
    engine::FileText file = engine::FileIO::ReadAllText(path, engine::FileKind::Storage);
    std::error_code error;
    // This test comes before the general one, which would protect the file; once the file is moved
    // away, the path is free for the next save.
    if (file.error == engine::FileError::TooLarge) {
        // Moved rather than copied: the bytes are not read, and nothing is lost.
        return KeptUnreadable(filename, file.Problem(), engine::FileIO::SetAside(path, path + ".unreadable", error),
                              error);
    }
    if (!file) {
        // Without this, the next save would write the empty list returned here over the file.
        Protect(filename, "it could not be read (" + file.Problem() + ")");
        engine::Log::Error("The storage file " + path + " cannot be read: " + file.Problem() +
                           "; it is left as it is and nothing is saved to it in this run");
        return {};
    }
    std::string problem;
    std::vector<DataSet> list = ParseText(file.text, problem);
    if (problem.empty()) return list;
    return KeptUnreadable(filename, problem, engine::FileIO::KeepCopy(path + ".unreadable", file.text, error), error);
}

// Both callers try to keep the bytes first and pass the resulting path. The list returned is
// always empty; GetDataSetList caches it, so the file is not parsed or logged again until Reset.
std::vector<NobriStorageManager::DataSet> NobriStorageManager::KeptUnreadable(NobriStorageFilename filename,
                                                                              const std::string& problem,
                                                                              const std::string& kept,
                                                                              const std::error_code& error) {
    const std::string path = ToPath(filename);
    if (kept.empty()) {
        Protect(filename, "it is unreadable and its bytes could not be kept (" + error.message() + ")");
        engine::Log::Error("The storage file " + path + " is unreadable (" + problem +
                           ") and its bytes could not be kept (" + error.message() +
                           "); it is left as it is and nothing is saved to it in this run");
    } else {
        engine::Log::Error("The storage file " + path + " is unreadable (" + problem + "); its bytes are kept in " +
                           kept + " and it starts empty");
    }
    return {};
}

std::vector<NobriStorageManager::DataSet>& NobriStorageManager::GetDataSetList(NobriStorageFilename filename) {
    auto& cache = Cache();
    const std::string key = ToPath(filename);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Loaded before cache[key] is touched, so an exception here leaves no empty list behind that
    // would pass for the file's contents.
    std::vector<DataSet> list = LoadList(filename);
    return cache[key] = std::move(list);
}

void NobriStorageManager::Protect(NobriStorageFilename filename, const std::string& reason) {
    Protected()[ToPath(filename)] = reason;
}

const NobriStorageManager::DataSet* NobriStorageManager::LoadDataSet(NobriStorageFilename filename,
                                                                     const std::string& tag) {
    for (auto& d : GetDataSetList(filename)) {
        // Points into the cached vector, so a later save of a new tag, a removal or Reset can
        // invalidate it. With duplicate tags the first wins, as in SaveDataSet and Remove.
        if (d.tag == tag) return &d;
    }
    return nullptr;
}

void NobriStorageManager::SaveList(NobriStorageFilename filename, const std::vector<DataSet>& list) {
    const std::string path = ToPath(filename);
    // Save and Remove edit the cached list before calling this, so after a throw later reads in
    // this run still see the change although it was not saved.
    if (auto it = Protected().find(path); it != Protected().end()) {
        throw std::runtime_error("Cannot write " + path + ": " + it->second + ", so it is left as it is");
    }
    if (auto ec = engine::FileIO::WriteAllText(path, ToText(list))) throw std::system_error(ec, "Cannot write " + path);
}

void NobriStorageManager::Remove(NobriStorageFilename filename, const std::string& tag) {
    auto& list = GetDataSetList(filename);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->tag == tag) {
            // The return below is needed because erase invalidates the iterator. Only the first
            // match goes, and a missing tag writes nothing.
            list.erase(it);
            SaveList(filename, list);
            return;
        }
    }
}

void NobriStorageManager::Reset() {
    // Both tables must go together: dropping only the lists would keep an outdated refusal, and
    // dropping only the reasons would let a cached empty list overwrite a protected file.
    Cache().clear();
    Protected().clear();
}

std::string NobriStorageManager::BackupKey(NobriStorageFilename filename, const std::string& tag) {
    return ToString(filename) + "?tag=" + tag;
}

void NobriStorageManager::SaveAndBackup(NobriStorageFilename filename, const std::string& tag,
                                        const std::string& value) {
    try {
        // Save updates the cached list before writing, so even when the write fails, loads in this
        // run return the new value.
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
    engine::FileText file = engine::FileIO::ReadAllText(path, engine::FileKind::Storage);
    if (!file) throw std::system_error(file.error, "Cannot read " + path + ": " + file.Problem());
    return file.text;
}

void NobriStorageManager::SaveRawString(NobriStorageFilename filename, const std::string& str) {
    std::string path = ToPath(filename);
    // Neither the cached list nor the protected table takes part. A list already in memory stays
    // as it was, and the next Save writes it over this text unless Reset runs first.
    if (auto ec = engine::FileIO::WriteAllText(path, str)) throw std::system_error(ec, "Cannot write " + path);
}

void NobriStorageManager::IsDiskFull(const std::exception& ex, const std::function<std::string()>& getDiskFullMessage) {
    auto* system = dynamic_cast<const std::system_error*>(&ex);
    // std::errc has no name for an exceeded quota, so EDQUOT is compared by number; both count as
    // full.
    bool full = system && (system->code() == std::errc::no_space_on_device || system->code().value() == EDQUOT);
    if (!full) {
        // A bare throw outside a handler would end the program, hence the check. It raises the
        // exception being handled with its type; without one, only the text of ex survives in a
        // runtime_error.
        if (std::current_exception()) throw;  // the error being handled, as it was
        throw std::runtime_error(ex.what());
    }
    // The alert itself shows nothing on the device; the texts go to the log.
    std::string message = getDiskFullMessage ? getDiskFullMessage() : std::string();
    engine::Log::Warning(std::string(ex.what()) + " / " + message);
}

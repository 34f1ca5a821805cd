/*
 * Keeps typed preferences in memory and mirrors them to one JSON file. The first access of any
 * kind loads the file through EnsureLoaded, edits then change only the map and mark it dirty, and
 * Save writes the whole map back. A load that must not be followed by a write leaves its error in
 * locked_, which Save returns instead of writing. Shared hands out one store per file path for the
 * current engine.
 */
#include "engine/platform/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/FieldType.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PersistentData.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

PreferenceStore::PreferenceStore(std::string filePath) : path_(std::move(filePath)) {}

namespace {

/// The current engine's stores, by the file's path.
struct SharedStores : EngineService {
    // Shared adds entries and nothing removes them, so a reference it returned lasts as long as
    // this service.
    std::map<std::string, std::unique_ptr<PreferenceStore>, std::less<>> byPath;
};

}  // namespace

PreferenceStore& PreferenceStore::Shared() {
    // The path is worked out at each call, so a call made after the data folder changes can return
    // a different store from an earlier one.
    std::string path = PersistentData::Path() + "/preferences.json";
    auto& stores = Engine::Current().Service<SharedStores>().byPath;
    auto it = stores.find(path);
    if (it == stores.end()) it = stores.emplace(path, std::make_unique<PreferenceStore>(path)).first;
    return *it->second;
}

void PreferenceStore::EnsureLoaded() const {
    if (loaded_) return;
    // Set before the read, so a failed load is not repeated, nor its error logged again, at each
    // access; Reload clears the flag to try again.
    loaded_ = true;
    values_.clear();
    locked_.clear();
    // A missing file is an empty store without a lock, so the first Save can create it.
    if (!FileIO::Exists(path_)) return;
    FileText file = FileIO::ReadAllText(path_, FileKind::Storage);
    if (!file) {
        Log::Error("Cannot read the preferences " + path_ + ": " + file.Problem() +
                   "; it is left as it is and nothing is saved to it");
        locked_ = file.error;
        return;
    }
    Json root;
    // Valid JSON of another shape, such as the array [1], counts as damaged too.
    if (!json::Parse(file.text, root).empty() || !root.is_object()) {
        std::error_code error;
        const std::string kept = FileIO::KeepCopy(path_ + ".unreadable", file.text, error);
        if (kept.empty()) {
            Log::Error("The preferences file " + path_ + " is damaged and its bytes could not be kept (" +
                       error.message() + "); it is left as it is and nothing is saved to it");
            locked_ = error;
        } else {
            Log::Error("The preferences file " + path_ + " is damaged; its bytes are kept in " + kept +
                       " and it starts empty");
        }
        return;
    }
    for (auto& [key, entry] : root.items()) {
        // Each entry is an object with one member named after its type, as in {"volume": {"float":
        // 0.5}}. A skipped entry never enters values_, so the next write leaves it out of the
        // file.
        if (!entry.is_object() || entry.size() != 1) continue;
        auto first = entry.begin();
        const std::string& type = first.key();
        const Json& v = first.value();
        if (type == "string" && v.is_string()) {
            values_[key] = v.get<std::string>();
        } else if (type == "int" && v.is_number_integer()) {
            values_[key] = v.get<int>();
        } else if (type == "float" && v.is_number()) {
            // Whole numbers are accepted here as well, so the plain 0 that Save writes for a
            // non-finite float loads as 0.0.
            values_[key] = v.get<float>();
        } else {
            Log::Warning("Skipping the unreadable preference \"" + key + "\" in " + path_);
        }
    }
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
    // Loading must come before the change: a later first load would clear values_ and lose the new
    // value.
    EnsureLoaded();
    values_[key] = std::move(value);
    dirty_ = true;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    values_[key] = value;
    dirty_ = true;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    EnsureLoaded();
    values_[key] = value;
    dirty_ = true;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : defaultValue;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // No conversion between types takes place: a key stored as the float 3.0 gives the default
    // here, not 3.
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    EnsureLoaded();
    return values_.count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    EnsureLoaded();
    // Deleting an absent key leaves the store clean, so Save has nothing to write.
    if (values_.erase(key)) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    EnsureLoaded();
    // Checked before the clear, which would make the map look empty every time.
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

std::error_code PreferenceStore::Save() {
    EnsureLoaded();
    // This test comes before the lock, so a locked store reports its error only once something has
    // changed.
    if (!dirty_) return {};
    if (locked_) return locked_;
    Json root = Json::object();
    for (auto& [key, value] : values_) {
        Json entry = Json::object();
        if (auto* s = std::get_if<std::string>(&value)) {
            entry["string"] = *s;
        } else if (auto* i = std::get_if<int>(&value)) {
            entry["int"] = *i;
        } else {
            float f = std::get<float>(value);
            // JSON has no form for NaN or infinity, so these go to the file as 0; the value in
            // memory stays as it was until a reload.
            entry["float"] = std::isfinite(f) ? FloatRecord(f) : Json(0);
        }
        root[key] = std::move(entry);
    }
    std::string text = RecordText(root, true) + "\n";
    if (std::error_code e = FileIO::WriteAllText(path_, text)) return e;
    // Reached only after a successful write; after a failure the store stays dirty and the next
    // Save tries again.
    dirty_ = false;
    return {};
}

void PreferenceStore::Reload() {
    loaded_ = false;
    dirty_ = false;
    EnsureLoaded();
}

}  // namespace engine

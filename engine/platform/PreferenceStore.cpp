#include "engine/platform/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

#include "engine/core/FieldType.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PersistentData.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

PreferenceStore::PreferenceStore(std::string filePath) : path_(std::move(filePath)) {}

PreferenceStore& PreferenceStore::Shared() {
    static std::unique_ptr<PreferenceStore> shared;
    std::string path = PersistentData::Path() + "/preferences.json";
    if (!shared || shared->FilePath() != path) shared = std::make_unique<PreferenceStore>(path);
    return *shared;
}

void PreferenceStore::EnsureLoaded() const {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    unreadable_ = false;
    if (!FileIO::Exists(path_)) return;
    FileText file = FileIO::ReadAllText(path_);
    if (!file) {
        Log::Error("Cannot read the preferences " + path_ + ": " + file.error.message());
        unreadable_ = true;
        return;
    }
    Json root = Json::parse(file.text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("The preferences file is damaged and is kept aside: " + path_);
        unreadable_ = true;
        return;
    }
    for (auto& [key, entry] : root.items()) {
        if (!entry.is_object() || entry.size() != 1) continue;
        auto first = entry.begin();
        const std::string& type = first.key();
        const Json& v = first.value();
        if (type == "string" && v.is_string()) {
            values_[key] = v.get<std::string>();
        } else if (type == "int" && v.is_number_integer()) {
            values_[key] = v.get<int>();
        } else if (type == "float" && v.is_number()) {
            values_[key] = v.get<float>();
        } else {
            Log::Warning("Skipping the unreadable preference \"" + key + "\" in " + path_);
        }
    }
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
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
    if (values_.erase(key)) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    EnsureLoaded();
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

std::error_code PreferenceStore::Save() {
    EnsureLoaded();
    if (!dirty_) return {};
    Json root = Json::object();
    for (auto& [key, value] : values_) {
        Json entry = Json::object();
        if (auto* s = std::get_if<std::string>(&value)) {
            entry["string"] = *s;
        } else if (auto* i = std::get_if<int>(&value)) {
            entry["int"] = *i;
        } else {
            float f = std::get<float>(value);
            entry["float"] = std::isfinite(f) ? FloatRecord(f) : Json(0);
        }
        root[key] = std::move(entry);
    }
    std::string text = RecordText(root, true) + "\n";
    if (unreadable_) {
        // Keep what could not be read rather than overwrite it.
        FileText old = FileIO::ReadAllText(path_);
        if (old) {
            if (std::error_code e = FileIO::WriteAllText(path_ + ".damaged", old.text)) return e;
        }
        unreadable_ = false;
    }
    if (std::error_code e = FileIO::WriteAllText(path_, text)) return e;
    dirty_ = false;
    return {};
}

void PreferenceStore::Reload() {
    loaded_ = false;
    dirty_ = false;
    EnsureLoaded();
}

}  // namespace engine

#include "framework/SaveData/BaseSaveDataStore.h"

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace MyLib::SaveData {

namespace {

/// Writes text to base, or to base.1, base.2 ... when taken; an identical copy already there is reused.
/// Returns the path, or empty when nothing could be written.
std::string KeepText(const std::string& base, const std::string& text) {
    std::string path = base;
    for (int i = 1; engine::FileIO::Exists(path); ++i) {
        engine::FileText existing = engine::FileIO::ReadAllText(path);
        if (existing && existing.text == text) return path;
        path = base + "." + std::to_string(i);
    }
    if (auto ec = engine::FileIO::WriteAllText(path, text)) {
        engine::Log::Error("Could not keep a copy in " + path + ": " + ec.message());
        return {};
    }
    return path;
}

std::string SafeName(const std::string& tag) {
    std::string name;
    for (char c : tag) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        name += plain ? c : '_';
    }
    return name;
}

/// The entry's raw data text, for keeping when the entry is not even a string.
std::string EntryData(NobriStorageFilename fileName, const std::string& tag) {
    for (const auto& entry : NobriStorageManager::GetDataSetList(fileName)) {
        if (entry.tag == tag) return entry.data;
    }
    return {};
}

}  // namespace

std::string BaseSaveDataStore::KeptRecordPath(NobriStorageFilename fileName, const std::string& tag) {
    return NobriStorageManager::ToPath(fileName) + "." + SafeName(tag) + ".unreadable";
}

void BaseSaveDataStore::ReadRecord(NobriStorageFilename fileName, const std::string& tag,
                                   const std::function<std::string(std::string_view)>& parse) {
    // A missing key is a setting to fix, not a damaged record: it passes on as it is.
    const RecordCipher& cipher = RecordCipher::Shared();
    std::string stored;
    std::string problem;
    try {
        stored = NobriStorageManager::Load<std::string>(fileName, tag);
    } catch (const std::exception& e) {
        stored = EntryData(fileName, tag);
        problem = std::string("the entry is not a text: ") + e.what();
    }
    if (problem.empty()) {
        try {
            problem = parse(cipher.Decrypt(stored));
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    if (problem.empty()) return;
    std::string kept = KeepText(KeptRecordPath(fileName, tag), stored);
    std::string message =
        "The saved record \"" + tag + "\" in " + NobriStorageManager::ToPath(fileName) + " cannot be read: " + problem;
    if (!kept.empty()) message += "; its stored text is kept in " + kept;
    engine::Log::Error(message);
    throw SaveDataError(message);
}

void BaseSaveDataStore::GuardFreshRecord(NobriStorageFilename fileName, const std::string& tag) {
    if (!NobriStorageManager::Exists(fileName)) return;
    std::string path = NobriStorageManager::ToPath(fileName);
    engine::FileText file = engine::FileIO::ReadAllText(path);
    if (!file) {
        std::string message = "A new record \"" + tag + "\" is not written over " + path +
                              ", which cannot be read: " + file.error.message();
        engine::Log::Error(message);
        throw SaveDataError(message);
    }
    auto root = nlohmann::json::parse(file.text, nullptr, false);
    bool keep = root.is_discarded();
    if (!keep && root.is_object() && root.contains("target") && root["target"].is_array()) {
        for (const auto& entry : root["target"]) {
            keep = keep || (entry.is_object() && entry.contains("tag") && entry["tag"] == tag);
        }
    }
    if (!keep) return;
    std::string kept = KeepText(path + ".kept", file.text);
    if (kept.empty()) {
        throw SaveDataError("A new record \"" + tag + "\" is not written over " + path +
                            ", whose text could not be kept");
    }
    engine::Log::Warning("A new record \"" + tag + "\" replaces " + path + ", which could not be read before; " +
                         "its text is kept in " + kept);
}

}  // namespace MyLib::SaveData

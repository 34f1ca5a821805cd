/*
 * Turns a stored entry into a filled record, or keeps what there is of it. ReadRecord loads the
 * text, decrypts it with the shared cipher and hands the JSON to the caller's parse; a step that
 * fails leaves its reason in one string, and an empty string means success. After a failure the
 * stored text is copied to a side file, or the storage file is protected, before the caller can
 * save a fresh record under the same tag.
 */
#include "framework/SaveData/BaseSaveDataStore.h"

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"

#include <exception>

namespace MyLib::SaveData {

namespace {

// Works byte by byte, so a UTF-8 letter of two bytes becomes two underscores. A tag such as "a/b"
// gives "a_b" and cannot add a folder to the path.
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

bool BaseSaveDataStore::ReadRecord(NobriStorageFilename fileName, const std::string& tag,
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
    // An entry that is not a text has its problem already, and its raw data must not reach the
    // cipher.
    if (problem.empty()) {
        try {
            problem = parse(cipher.Decrypt(stored));
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    if (problem.empty()) return true;
    std::error_code error;
    // Keeps the text as stored, still encrypted, not the decrypted JSON.
    std::string kept = engine::FileIO::KeepCopy(KeptRecordPath(fileName, tag), stored, error);
    std::string message =
        "The saved record \"" + tag + "\" in " + NobriStorageManager::ToPath(fileName) + " cannot be read: " + problem;
    if (kept.empty()) {
        NobriStorageManager::Protect(fileName, "its record \"" + tag + "\" is unreadable and could not be kept");
        message += "; its text could not be kept (" + error.message() + "), so the file is left as it is and " +
                   "nothing is saved in this run; the game starts afresh";
    } else {
        message += "; its text is kept in " + kept + " and the game starts afresh";
    }
    engine::Log::Error(message);
    return false;
}

}  // namespace MyLib::SaveData

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace engine {

/// String keys to strings, ints and floats, kept in one file and written crash-safe on Save.
/// A key holds one value; setting it with another type replaces it, and reading it as another type gives
/// the default.
///
/// A file that is not a preferences file reads as empty: its bytes are kept once beside it (".unreadable", as
/// the storage files' are) and the next save replaces it. A file that cannot be read at all, or whose bytes
/// could not be kept, also reads as empty but is never written: every save fails with the error and leaves it.
class PreferenceStore {
public:
    explicit PreferenceStore(std::string filePath);

    /// The store of "preferences.json" in the persistent data folder, held by the current engine: one store
    /// for each folder, so a reference stays valid, and keeps its unsaved values, when the folder changes.
    static PreferenceStore& Shared();

    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes the file when anything changed; returns the I/O error, if any.
    std::error_code Save();
    /// Drops unsaved changes and reads the file again.
    void Reload();
    const std::string& FilePath() const { return path_; }

private:
    using Value = std::variant<std::string, int, float>;
    void EnsureLoaded() const;

    std::string path_;
    mutable bool loaded_ = false;
    mutable std::map<std::string, Value, std::less<>> values_;
    /// Why the file must not be written (it could not be read, or its bytes could not be kept); none when clear.
    mutable std::error_code locked_;
    bool dirty_ = false;
};

}  // namespace engine

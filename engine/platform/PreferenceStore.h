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
class PreferenceStore {
public:
    explicit PreferenceStore(std::string filePath);

    /// The store in the persistent data folder ("preferences.json"); follows a changed folder.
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
    /// The file held something unreadable: it is kept aside before the first save replaces it.
    mutable bool unreadable_ = false;
    bool dirty_ = false;
};

}  // namespace engine

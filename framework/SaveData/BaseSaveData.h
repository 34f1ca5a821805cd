#pragma once

#include <string>

namespace MyLib::SaveData {

/// Base of every save record. A record type registers itself with engine::TypeBuilder<Record, BaseSaveData>
/// so that its JSON holds the base's "_ver" first, then its own fields. Overrides of Clear call this Clear.
class BaseSaveData {
public:
    virtual ~BaseSaveData() = default;

    /// The application version at the last Clear or UpdateAppVersion.
    const std::string& AppVersion() const { return _ver; }

    /// Resets the record to a new game's values.
    virtual void Clear() { UpdateAppVersion(); }
    /// Repairs values after loading.
    virtual void PostLoadProcess() {}
    /// Prepares values before saving.
    virtual void PreSaveProcess() {}
    virtual void Verify() {}

    void UpdateAppVersion();

private:
    static bool Register();
    static const bool registered_;

    std::string _ver;
};

}  // namespace MyLib::SaveData

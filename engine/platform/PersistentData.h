#pragma once

#include <string>

namespace engine {

/// Where the game keeps its files: $XDG_DATA_HOME/<product> (default ~/.local/share/<product>), unless
/// overridden by --data-dir or a test. The product name and the override are the current engine's.
class PersistentData {
public:
    /// The folder, without a trailing slash; created on first use.
    static std::string Path();
    /// An empty override restores the default location.
    static void SetOverride(std::string dir);
    static void SetProductName(std::string name);
    static const std::string& ProductName();
    /// The default location for the product name, ignoring any override.
    static std::string DefaultPath();
    /// Takes the data folder of Path() for the rest of the process: an exclusive lock on its lock file (the
    /// kernel drops it when the process ends, however it ends), then removes the temporary files killed runs
    /// left there. False, with the reason, only when another process holds the folder; a folder that cannot
    /// be locked for another reason (read-only) is used unlocked, with a warning. Holding it again in the
    /// same process, by another engine for example, succeeds.
    static bool Hold(std::string& problem);
};

}  // namespace engine

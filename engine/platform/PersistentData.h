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
};

}  // namespace engine

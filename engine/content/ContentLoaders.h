#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

/// What a loader gets: the address, the file's path and its whole content.
struct AssetSource {
    const std::string& address;
    const std::string& path;
    const std::string& bytes;
};

/// The asset, or an error that the catalog reports with the address.
struct AssetLoadResult {
    std::shared_ptr<Object> asset;
    std::string error;
};

/// Loaders of asset kinds whose types live in other modules (audio clips, textures, materials...). Modules
/// register theirs at static initialisation; templates, scenes and data assets are built in.
class ContentLoaders {
public:
    using Loader = std::function<AssetLoadResult(const AssetSource&)>;

    /// Returns true so that it can initialise a static; a second loader for a kind replaces the first.
    static bool Register(std::string kind, Loader loader);
    static const Loader* Find(std::string_view kind);
};

}  // namespace engine

#pragma once

#include <string>
#include <utility>

#include "engine/content/Content.h"

/// Loads assets of one named group of the built-in resources ("AssetBundle/<group>/<asset>").
class AssetLoader {
public:
    explicit AssetLoader(std::string assetBundleName) : assetBundleName(std::move(assetBundleName)) {}

    const std::string& AssetBundleName() const { return assetBundleName; }
    std::string PathOf(const std::string& assetName) const {
        return "AssetBundle/" + assetBundleName + "/" + assetName;
    }

    /// Null when the group has no such asset (logged by the catalog) or it is not a T.
    template <class T>
    T* LoadAsset(const std::string& assetName) const {
        return dynamic_cast<T*>(engine::Content::LoadResource(PathOf(assetName)));
    }

private:
    std::string assetBundleName;
};

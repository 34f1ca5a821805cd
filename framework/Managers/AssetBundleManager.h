#pragma once

#include <functional>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "foundation/Utilities/SingletonBehaviour.h"
#include "framework/Utilities/AssetLoader.h"

/// Hands out loaders of the built-in resource groups.
class AssetBundleManager : public SingletonBehaviour<AssetBundleManager> {
    ENGINE_TYPE_NAME("AssetBundleManager")
public:
    void Wake() override;

    /// Calls the action at once with a loader of the group; nothing is loaded ahead.
    void LoadAsset(const std::string& assetBundleName, const std::function<void(const AssetLoader&)>& action) const;
};

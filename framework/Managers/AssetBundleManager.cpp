/*
 * Registers the manager and lends out loaders: LoadAsset passes its action a temporary
 * AssetLoader, so the reference must not be kept after the call.
 */
#include "framework/Managers/AssetBundleManager.h"

#include "engine/core/TypeRegistry.h"

namespace {
const bool kRegistered = engine::TypeBuilder<AssetBundleManager, engine::Behaviour>("AssetBundleManager").Done();
}  // namespace

void AssetBundleManager::Wake() { CheckInstance(); }

void AssetBundleManager::LoadAsset(const std::string& assetBundleName,
                                   const std::function<void(const AssetLoader&)>& action) const {
    if (action) action(AssetLoader(assetBundleName));
}

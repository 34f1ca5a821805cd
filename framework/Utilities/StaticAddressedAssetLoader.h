#pragma once

#include <functional>
#include <string>

#include "engine/content/AssetReference.h"
#include "framework/Utilities/AddressedAssetHolds.h"

namespace Nobri::AddressedAssets {

/// Blocking loads that give their handle up themselves. The returning forms keep the asset until the end of
/// the current frame (the returned handle empties once nothing else holds it); the action forms release it as
/// soon as the action has run.
class StaticAddressedAssetLoader {
public:
    template <class T>
    static engine::Ptr<T> Load(const std::string& address) {
        return AddressedAssetHolds::LoadReleased<T>(address);
    }
    template <class T>
    static engine::Ptr<T> Load(const engine::AssetReference& reference) {
        return AddressedAssetHolds::LoadReleased<T>(reference);
    }
    template <class T>
    static void Load(const std::string& address, const std::function<void(T*)>& action) {
        AddressedAssetHolds::LoadReleased<T>(address, action);
    }
    template <class T>
    static void Load(const engine::AssetReference& reference, const std::function<void(T*)>& action) {
        AddressedAssetHolds::LoadReleased<T>(reference, action);
    }
    /// Throws std::runtime_error when no template loaded.
    template <class T>
    static engine::Ptr<T> LoadComponent(const std::string& address) {
        return AddressedAssetHolds::LoadComponentReleased<T>(address);
    }
    template <class T>
    static void LoadComponent(const std::string& address, const std::function<void(T*)>& action) {
        AddressedAssetHolds::LoadComponentReleased<T>(address, action);
    }
};

}  // namespace Nobri::AddressedAssets

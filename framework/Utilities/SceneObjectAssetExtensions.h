/*
 * Forwards each typed load to AddressedAssetHolds together with the owner's address, keeping no
 * state of its own.
 */
#pragma once

#include <string>

#include "engine/content/AssetReference.h"
#include "engine/core/SceneObject.h"
#include "framework/Utilities/AddressedAssetHolds.h"

namespace Nobri::AddressedAssets {

/// Blocking loads whose handles are bound to the scene object.
class SceneObjectAssetExtensions {
public:
    // The owner comes by reference, so callers must have a live object and the pointer passed on
    // is not null.
    template <class T>
    static engine::Ptr<T> LoadAsset(engine::SceneObject& owner, const std::string& address) {
        return AddressedAssetHolds::LoadBound<T>(address, &owner);
    }
    template <class T>
    static engine::Ptr<T> LoadAsset(engine::SceneObject& owner, const engine::AssetReference& reference) {
        return AddressedAssetHolds::LoadBound<T>(reference, &owner);
    }
    // Components are loaded by address only; there is no overload for an asset reference.
    template <class T>
    static engine::Ptr<T> LoadComponent(engine::SceneObject& owner, const std::string& address) {
        return AddressedAssetHolds::LoadComponentBound<T>(address, &owner);
    }
};

}  // namespace Nobri::AddressedAssets

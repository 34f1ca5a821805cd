/*
 * Forwards to AddressedAssetHolds with the behaviour's own scene object as owner, so a behaviour
 * without one gets the std::invalid_argument thrown there.
 */
#pragma once

#include <string>

#include "engine/content/AssetReference.h"
#include "engine/core/Component.h"
#include "framework/Utilities/AddressedAssetHolds.h"

namespace Nobri::AddressedAssets {

/// Blocking loads whose handles are bound to the behaviour's scene object.
class BehaviourAssetExtensions {
public:
    // A failed load or an asset of another type gives an empty pointer, so callers must test the
    // result.
    template <class T>
    static engine::Ptr<T> LoadAsset(const engine::Behaviour& behaviour, const std::string& address) {
        return AddressedAssetHolds::LoadBound<T>(address, behaviour.GetSceneObject());
    }
    template <class T>
    static engine::Ptr<T> LoadAsset(const engine::Behaviour& behaviour, const engine::AssetReference& reference) {
        return AddressedAssetHolds::LoadBound<T>(reference, behaviour.GetSceneObject());
    }
    // Throws std::runtime_error when no template loaded, but returns an empty pointer when the
    // template lacks a T.
    template <class T>
    static engine::Ptr<T> LoadComponent(const engine::Behaviour& behaviour, const std::string& address) {
        return AddressedAssetHolds::LoadComponentBound<T>(address, behaviour.GetSceneObject());
    }
};

}  // namespace Nobri::AddressedAssets

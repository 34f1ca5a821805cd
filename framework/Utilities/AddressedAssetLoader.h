#pragma once

#include <string>

#include "engine/content/AssetReference.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "framework/Utilities/AddressedAssetHolds.h"

namespace Nobri::AddressedAssets {

/// Blocking loads by address whose handles are bound to a scene object (the default one when a call names
/// none): the asset stays loaded until that object is destroyed. Every call is a new load.
class AddressedAssetLoader {
public:
    explicit AddressedAssetLoader(engine::SceneObject* defaultBindTarget) : _defaultBindTarget(defaultBindTarget) {}

    /// Throws std::invalid_argument when neither target is there.
    template <class T>
    engine::Ptr<T> Load(const std::string& address, engine::SceneObject* bindTarget = nullptr) const {
        return AddressedAssetHolds::LoadBound<T>(address, TargetFor(bindTarget));
    }
    template <class T>
    engine::Ptr<T> Load(const engine::AssetReference& reference, engine::SceneObject* bindTarget = nullptr) const {
        return AddressedAssetHolds::LoadBound<T>(reference, TargetFor(bindTarget));
    }
    /// The component T on the loaded template; throws std::runtime_error when no template loaded.
    template <class T>
    engine::Ptr<T> LoadComponent(const std::string& address, engine::SceneObject* bindTarget = nullptr) const {
        return AddressedAssetHolds::LoadComponentBound<T>(address, TargetFor(bindTarget));
    }

private:
    engine::SceneObject* TargetFor(engine::SceneObject* bindTarget) const {
        return bindTarget ? bindTarget : _defaultBindTarget.Get();
    }

    engine::Ptr<engine::SceneObject> _defaultBindTarget;
};

}  // namespace Nobri::AddressedAssets

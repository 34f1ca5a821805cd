#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/AssetReference.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace Nobri::AddressedAssets {

/// The blocking loads shared by the addressed-asset loaders, and what they hold past the call: handles given
/// up at the end of the frame, and the dormant template copies that their component loads read from.
///
/// A template has no live components, so a component load builds a copy of the template that never wakes (it
/// sits under an inactive holder in the keep-across-loads scene) and hands out the copy's component.
class AddressedAssetHolds final : public engine::EngineService {
public:
    explicit AddressedAssetHolds(engine::Engine& engine);
    ~AddressedAssetHolds() override;
    AddressedAssetHolds(const AddressedAssetHolds&) = delete;
    AddressedAssetHolds& operator=(const AddressedAssetHolds&) = delete;

    /// A new load, completed before returning.
    static engine::AssetHandle LoadNow(const std::string& address);
    static engine::AssetHandle LoadNow(const engine::AssetReference& reference);

    /// Gives the handle up after this frame's deferred destruction, so the caller can use the asset meanwhile.
    static void ReleaseAtEndOfFrame(engine::AssetHandle handle);
    /// A dormant copy of the loaded template; throws std::runtime_error when the load brought no template.
    static engine::SceneObject& DormantCopy(const engine::AssetHandle& handle);
    /// Removes the copy in the frame the owner is destroyed.
    static void DestroyWith(engine::SceneObject& owner, engine::SceneObject& copy);
    static void DestroyAtEndOfFrame(engine::SceneObject& copy);
    /// Dormant copies alive now.
    static int DormantCount();

    /// Loads and binds the handle to the owner; empty when the load failed or the asset is not a T.
    template <class T, class Name>
    static engine::Ptr<T> LoadBound(const Name& name, engine::SceneObject* owner) {
        engine::SceneObject& target = Require(owner, name);
        engine::AssetHandle handle = LoadNow(name);
        handle.BindTo(target);
        return engine::Ptr<T>(handle.template ResultAs<T>());
    }

    /// Loads a template bound to the owner and returns the component T of its dormant copy (empty without one).
    template <class T>
    static engine::Ptr<T> LoadComponentBound(const std::string& address, engine::SceneObject* owner) {
        engine::SceneObject& target = Require(owner, address);
        engine::AssetHandle handle = LoadNow(address);
        handle.BindTo(target);
        engine::SceneObject& copy = DormantCopy(handle);
        DestroyWith(target, copy);
        return engine::Ptr<T>(copy.GetComponent<T>());
    }

    template <class T, class Name>
    static engine::Ptr<T> LoadReleased(const Name& name) {
        engine::AssetHandle handle = LoadNow(name);
        ReleaseAtEndOfFrame(handle);
        return engine::Ptr<T>(handle.template ResultAs<T>());
    }

    template <class T, class Name>
    static void LoadReleased(const Name& name, const std::function<void(T*)>& action) {
        engine::AssetHandle handle = LoadNow(name);
        try {
            if (action) action(handle.template ResultAs<T>());
        } catch (...) {
            handle.Release();
            throw;
        }
        handle.Release();
    }

    template <class T>
    static engine::Ptr<T> LoadComponentReleased(const std::string& address) {
        engine::AssetHandle handle = LoadNow(address);
        ReleaseAtEndOfFrame(handle);
        engine::SceneObject& copy = DormantCopy(handle);
        DestroyAtEndOfFrame(copy);
        return engine::Ptr<T>(copy.GetComponent<T>());
    }

    template <class T>
    static void LoadComponentReleased(const std::string& address, const std::function<void(T*)>& action) {
        engine::AssetHandle handle = LoadNow(address);
        engine::SceneObject* copy = nullptr;
        try {
            copy = &DormantCopy(handle);
            if (action) action(copy->GetComponent<T>());
        } catch (...) {
            if (copy) engine::DestroyImmediate(copy);
            handle.Release();
            throw;
        }
        engine::DestroyImmediate(copy);
        handle.Release();
    }

private:
    static AddressedAssetHolds& Current();
    static engine::SceneObject& Require(engine::SceneObject* owner, const std::string& address);
    static engine::SceneObject& Require(engine::SceneObject* owner, const engine::AssetReference& reference);
    engine::SceneObject& Holder();
    void EndOfFrame();

    engine::Engine* engine_;
    engine::Engine::HookId hook_ = 0;
    engine::Ptr<engine::SceneObject> holder_;
    std::vector<engine::AssetHandle> releaseAtEnd_;
    std::vector<engine::Ptr<engine::SceneObject>> copiesAtEnd_;
    std::vector<std::pair<engine::Ptr<engine::SceneObject>, engine::Ptr<engine::SceneObject>>> copiesWithOwner_;
};

}  // namespace Nobri::AddressedAssets

/*
 * Keeps asset handles and template copies alive past the call that made them, and gives them up in
 * one hook that runs in the engine's asset-release phase. The static functions reach the service
 * through the current engine and queue work in three lists: handles to release, copies to destroy,
 * and copies paired with an owner. EndOfFrame empties the first two and sweeps the third for pairs
 * that have lost a side.
 */
#include "framework/Utilities/AddressedAssetHolds.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace Nobri::AddressedAssets {

AddressedAssetHolds::AddressedAssetHolds(engine::Engine& engine) : engine_(&engine) {
    hook_ = engine_->AddHook(engine::frame::kAssetReleases, [this] { EndOfFrame(); });
}

// The hook's lambda captures this, so it has to be removed before the object goes; a later frame
// would otherwise call into a destroyed service.
AddressedAssetHolds::~AddressedAssetHolds() { engine_->RemoveHook(hook_); }

AddressedAssetHolds& AddressedAssetHolds::Current() { return engine::Engine::Current().Service<AddressedAssetHolds>(); }

engine::AssetHandle AddressedAssetHolds::LoadNow(const std::string& address) {
    engine::AssetHandle handle = engine::Content::Load(address);
    handle.WaitForCompletion();
    return handle;
}

engine::AssetHandle AddressedAssetHolds::LoadNow(const engine::AssetReference& reference) {
    engine::AssetHandle handle = engine::Content::Load(reference);
    handle.WaitForCompletion();
    return handle;
}

engine::SceneObject& AddressedAssetHolds::Require(engine::SceneObject* owner, const std::string& address) {
    if (!owner) {
        throw std::invalid_argument("No object to bind the load of \"" + address + "\" to");
    }
    return *owner;
}

engine::SceneObject& AddressedAssetHolds::Require(engine::SceneObject* owner, const engine::AssetReference& reference) {
    // The prefixed guid serves only as the name in the error message; the load itself takes the
    // reference.
    return Require(owner, "guid:" + reference.guid);
}

void AddressedAssetHolds::ReleaseAtEndOfFrame(engine::AssetHandle handle) {
    Current().releaseAtEnd_.push_back(std::move(handle));
}

engine::SceneObject& AddressedAssetHolds::DormantCopy(const engine::AssetHandle& handle) {
    auto* original = handle.ResultAs<engine::Template>();
    // Null stands for a failed load as well as for an asset of another type; the handle's error
    // text tells the two apart.
    if (!original) {
        std::string why = handle.Error().empty() ? "it is not an object template" : handle.Error();
        throw std::runtime_error("Cannot read a component of \"" + handle.Address() + "\": " + why);
    }
    engine::SceneObject* copy = engine::Instantiate(original, &Current().Holder().GetTransform(), false);
    if (!copy) throw std::runtime_error("Cannot build a copy of the template \"" + handle.Address() + "\"");
    return *copy;
}

void AddressedAssetHolds::DestroyWith(engine::SceneObject& owner, engine::SceneObject& copy) {
    Current().copiesWithOwner_.emplace_back(&owner, &copy);
}

void AddressedAssetHolds::DestroyAtEndOfFrame(engine::SceneObject& copy) { Current().copiesAtEnd_.emplace_back(&copy); }

int AddressedAssetHolds::DormantCount() {
    auto* holds = engine::Engine::Current().ServiceIfAny<AddressedAssetHolds>();
    // Reads holder_ directly instead of calling Holder(), so asking for the count never creates
    // the holder.
    return holds && holds->holder_ ? holds->holder_->ChildCount() : 0;
}

engine::SceneObject& AddressedAssetHolds::Holder() {
    if (!holder_) {
        // Inactive, so nothing below it ever wakes; in the keep-across-loads scene, so scene loads leave it.
        holder_.Reset(engine::SceneObject::CreateDetached("AddressedAssetCopies", &engine_->Scenes().KeepScene()));
    }
    return *holder_;
}

void AddressedAssetHolds::EndOfFrame() {
    // The list is moved out first, so a handle queued while these are released waits for the next
    // run and cannot disturb the loop. The clear() gives the moved-from vector a known state.
    std::vector<engine::AssetHandle> handles = std::move(releaseAtEnd_);
    releaseAtEnd_.clear();
    for (auto& handle : handles) {
        if (handle.IsValid()) handle.Release();
    }
    std::vector<engine::Ptr<engine::SceneObject>> copies = std::move(copiesAtEnd_);
    copiesAtEnd_.clear();
    // With a live owner A and a destroyed owner B, A's pair stays and B's copy joins this run's
    // destruction. If the copy is already gone, an empty pointer is added, which the loop below
    // skips.
    std::erase_if(copiesWithOwner_, [&](const auto& entry) {
        if (entry.first && entry.second) return false;
        copies.push_back(entry.second);
        return true;
    });
    for (auto& copy : copies) {
        if (copy) engine::DestroyImmediate(copy.Get());
    }
}

}  // namespace Nobri::AddressedAssets

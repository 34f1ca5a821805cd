#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Content.h"
#include "engine/task/Task.h"
#include "foundation/Extensions/ActionExtensions.h"
#include "foundation/Utility/SingletonBase.h"
#include "framework/Utility/LoadResourceInfo.h"
#include "framework/Utility/ResourceName.h"
#include "framework/Utility/ResourceType.h"

namespace engine {
class AudioClip;
class Material;
class Sprite;
class Template;
class Texture2D;
}  // namespace engine

namespace MyLib::Utility {

/// Loads assets by address into a cache keyed by address (or GUID), answers typed lookups from it, and releases
/// what a stage no longer needs. A failed load stays cached as empty. Loads of a key that is still loading join
/// that load. Destroying the loader releases its assets; loads still running then call nothing back.
class ResourceLoader : public SingletonBase<ResourceLoader> {
public:
    ResourceLoader();
    ~ResourceLoader() override;
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    /// Loads every entry not yet cached, then calls back; with nothing to load, before returning.
    void Load(const std::vector<LoadResourceInfo>& resourceList,
              std::function<void()> onComplete = ActionExtensions::EmptyAction);
    /// The load of one asset; nullopt when the name is cached already or the type is not a ResourceType.
    std::optional<engine::Task<void>> LoadAsync(const ResourceName& name, ResourceType type);

    void LoadSprite(const ResourceName& name, std::function<void(engine::Sprite*)> onComplete = {});
    /// Sprite atlases have no asset type of their own here: the asset is handed over as a plain object.
    void LoadSpriteAtlas(const ResourceName& name, std::function<void(engine::Object*)> onComplete = {});
    void LoadTexture(const ResourceName& name, std::function<void(engine::Texture2D*)> onComplete = {});
    void LoadTemplate(const ResourceName& name, std::function<void(engine::Template*)> onComplete = {});
    void LoadMaterial(const ResourceName& name, std::function<void(engine::Material*)> onComplete = {});
    void LoadAudioClip(const ResourceName& name, std::function<void(engine::AudioClip*)> onComplete = {});

    /// The cached asset when it is of that kind; null otherwise.
    engine::Sprite* GetSprite(const ResourceName& name) const;
    engine::Object* GetSpriteAtlas(const ResourceName& name) const;
    engine::Texture2D* GetTexture(const ResourceName& name) const;
    engine::Template* GetTemplate(const ResourceName& name) const;
    engine::Material* GetMaterial(const ResourceName& name) const;
    engine::AudioClip* GetAudioClip(const ResourceName& name) const;

    /// The cache key: a reference's GUID, or the address itself.
    static std::string GetKey(const ResourceName& resource);

    /// Releases every cached asset whose key no entry of keepList has; the entries' types are not compared.
    void Unload(const std::vector<LoadResourceInfo>& keepList);
    void UnloadAll();

    /// Whether the key is in the cache (an asset, or the empty result of a failed load).
    bool IsCached(const ResourceName& name) const;
    /// The cached keys in cache order.
    std::vector<std::string> CachedKeys() const;

private:
    struct Entry {
        std::string key;
        engine::AssetHandle handle;
        std::string kind;  // the catalog's kind of the loaded asset; empty when the load failed
    };
    struct Pending {
        engine::AssetHandle handle;
        bool done = false;
    };
    struct State {
        std::vector<Entry> cache;
        std::unordered_map<std::string, std::shared_ptr<Pending>> pending;
        const Entry* Find(const std::string& key) const;
    };
    using Delivery = std::function<void(engine::Object*)>;

    std::optional<engine::Task<void>> LoadCore(const ResourceName& name, ResourceType type, Delivery onComplete);
    engine::Object* GetResource(const ResourceName& name, ResourceType type) const;
    static engine::Task<void> Deliver(std::weak_ptr<State> state, std::shared_ptr<Pending> pending, ResourceName name,
                                      ResourceType type, Delivery onComplete);
    static engine::Task<void> LoadBatch(std::weak_ptr<State> state, std::vector<engine::Task<void>> loads,
                                        std::function<void()> onComplete);
    static engine::Object* Lookup(const State& state, const std::string& key, ResourceType type);

    std::shared_ptr<State> state_;
};

}  // namespace MyLib::Utility

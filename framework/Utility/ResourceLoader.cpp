/*
 * Loads assets by name or reference and keeps their handles in a cache searched by key. A request
 * passes through LoadCore, which answers from the cache, joins a pending load of the same key or
 * starts a new one; the completion callback moves the pending load into the cache, and Deliver
 * then hands out the result. Cache and pending loads live in a shared State that callbacks and
 * coroutines hold weakly, so they stop quietly once the loader is gone. Getters only read the
 * cache, and Unload and UnloadAll release what it holds.
 */
#include "framework/Utility/ResourceLoader.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/content/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/task/Waits.h"

namespace MyLib::Utility {
namespace {

/// The catalog kind of a resource type; null for values outside the enumeration.
const char* KindOf(ResourceType type) {
    switch (type) {
        case ResourceType::Sprite:
            return "sprite";
        case ResourceType::SpriteAtlas:
            return "spriteAtlas";
        case ResourceType::Texture:
            return "texture";
        case ResourceType::Template:
            return "template";
        case ResourceType::Material:
            return "material";
        case ResourceType::AudioClip:
            return "audioClip";
    }
    return nullptr;
}

// A reference found in the catalog is loaded by its address, so that the requested kind can be
// passed along; an unknown guid is loaded by the reference itself, without a kind.
engine::AssetHandle StartLoad(const ResourceName& name, const char* kind) {
    if (const auto* reference = std::get_if<engine::AssetReference>(&name)) {
        const engine::CatalogEntry* entry = engine::Content::GetCatalog().FindByGuid(reference->guid);
        if (!entry) return engine::Content::Load(*reference);
        return engine::Content::Load(entry->address, kind);
    }
    return engine::Content::Load(std::get<std::string>(name), kind);
}

}  // namespace

// The returned pointer aims into the cache vector, so it must not be kept across a load completion
// or an unload.
const ResourceLoader::Entry* ResourceLoader::State::Find(const std::string& key) const {
    auto it = std::find_if(cache.begin(), cache.end(), [&](const Entry& e) { return e.key == key; });
    return it == cache.end() ? nullptr : &*it;
}

ResourceLoader::ResourceLoader() : state_(std::make_shared<State>()) {}

ResourceLoader::~ResourceLoader() = default;

std::string ResourceLoader::GetKey(const ResourceName& resource) { return ResourceNameText(resource); }

void ResourceLoader::Load(const std::vector<LoadResourceInfo>& resourceList, std::function<void()> onComplete) {
    // A name listed twice joins its own load, so repeats need no filtering.
    std::vector<engine::Task<void>> loads;
    std::string what;
    for (const LoadResourceInfo& info : resourceList) {
        what += (what.empty() ? "loading " : ", ") + ResourceNameText(info.Name());
        // Cached names and unknown types give no task, so they add nothing to wait for.
        if (auto load = LoadAsync(info.Name(), info.Type())) loads.push_back(std::move(*load));
    }
    LoadBatch(state_, std::move(loads), std::move(onComplete)).Forget(what);
}

// Works on its parameters alone, which the coroutine keeps in its own frame, so it does not need
// the loader to outlive the wait.
engine::Task<void> ResourceLoader::LoadBatch(std::weak_ptr<State> state, std::vector<engine::Task<void>> loads,
                                             std::function<void()> onComplete) {
    if (!loads.empty()) {
        co_await engine::WhenAll(std::move(loads));
        // If the loader went away during the wait, onComplete is not called.
        if (state.expired()) co_return;
    }
    if (onComplete) onComplete();
}

// An empty result has two meanings: the type is unknown, or the key is already cached.
std::optional<engine::Task<void>> ResourceLoader::LoadAsync(const ResourceName& name, ResourceType type) {
    if (!KindOf(type)) return std::nullopt;
    return LoadCore(name, type, {});
}

std::optional<engine::Task<void>> ResourceLoader::LoadCore(const ResourceName& name, ResourceType type,
                                                           Delivery onComplete) {
    std::string key = GetKey(name);
    if (state_->Find(key)) {
        // Delivered before LoadCore returns. The type is still checked, so a key cached as a
        // texture but requested as a sprite delivers null and starts no second load.
        if (onComplete) onComplete(GetResource(name, type));
        return std::nullopt;
    }
    // Indexing creates an empty slot for a new key. A filled slot means a load is under way, and
    // the request joins it even if it asks for another type; the first request decides the kind.
    std::shared_ptr<Pending>& slot = state_->pending[key];
    if (!slot) {
        slot = std::make_shared<Pending>();
        slot->handle = StartLoad(name, KindOf(type));
        // A strong reference here would keep the state alive for as long as the load runs.
        std::weak_ptr<State> weak = state_;
        // Stored when the catalog completes the load, before any awaiting continuation runs.
        slot->handle.OnComplete([weak, key](const engine::AssetHandle& handle) {
            auto s = weak.lock();
            if (!s) return;
            auto it = s->pending.find(key);
            if (it == s->pending.end()) return;
            // Moved out before the erase, which would otherwise destroy the slot that is still
            // needed below.
            std::shared_ptr<Pending> pending = std::move(it->second);
            s->pending.erase(it);
            // Stays empty when the load gave no result or the catalog has no entry. Such an entry
            // is cached all the same: it matches no type, so lookups return null until it is
            // unloaded.
            std::string kind;
            if (handle.Result()) {
                if (const engine::CatalogEntry* entry = engine::Content::GetCatalog().Find(handle.Address())) {
                    kind = entry->kind;
                }
            }
            s->cache.push_back(Entry{key, pending->handle, std::move(kind)});
            // Set after the entry is stored, because Deliver reads the cache as soon as it sees
            // this flag.
            pending->done = true;
        });
    }
    return Deliver(state_, slot, name, type, std::move(onComplete));
}

engine::Task<void> ResourceLoader::Deliver(std::weak_ptr<State> state, std::shared_ptr<Pending> pending,
                                           ResourceName name, ResourceType type, Delivery onComplete) {
    // The second condition ends the wait when the loader is destroyed before the load completes.
    engine::WaitUntil done([state, pending] { return pending->done || state.expired(); });
    co_await done;
    auto s = state.lock();
    if (!s) co_return;
    // Reads the cache afresh, so an entry unloaded between completion and this point is delivered
    // as null.
    if (onComplete) onComplete(Lookup(*s, GetKey(name), type));
}

engine::Object* ResourceLoader::Lookup(const State& state, const std::string& key, ResourceType type) {
    const Entry* entry = state.Find(key);
    const char* kind = KindOf(type);
    // Compares the text of the kinds, not pointers, since the entry holds a std::string.
    if (!entry || !kind || entry->kind != kind) return nullptr;
    return entry->handle.Result();
}

engine::Object* ResourceLoader::GetResource(const ResourceName& name, ResourceType type) const {
    return Lookup(*state_, GetKey(name), type);
}

void ResourceLoader::LoadSprite(const ResourceName& name, std::function<void(engine::Sprite*)> onComplete) {
    // The wrapper is never empty, so the caller's callback is tested inside it. The cast passes
    // null on, which is how a failed load or a wrong kind reaches the callback.
    LoadCore(name, ResourceType::Sprite, [cb = std::move(onComplete)](engine::Object* o) {
        if (cb) cb(dynamic_cast<engine::Sprite*>(o));
    });
}

void ResourceLoader::LoadSpriteAtlas(const ResourceName& name, std::function<void(engine::Object*)> onComplete) {
    LoadCore(name, ResourceType::SpriteAtlas, std::move(onComplete));
}

void ResourceLoader::LoadTexture(const ResourceName& name, std::function<void(engine::Texture2D*)> onComplete) {
    LoadCore(name, ResourceType::Texture, [cb = std::move(onComplete)](engine::Object* o) {
        if (cb) cb(dynamic_cast<engine::Texture2D*>(o));
    });
}

void ResourceLoader::LoadTemplate(const ResourceName& name, std::function<void(engine::Template*)> onComplete) {
    LoadCore(name, ResourceType::Template, [cb = std::move(onComplete)](engine::Object* o) {
        if (cb) cb(dynamic_cast<engine::Template*>(o));
    });
}

void ResourceLoader::LoadMaterial(const ResourceName& name, std::function<void(engine::Material*)> onComplete) {
    LoadCore(name, ResourceType::Material, [cb = std::move(onComplete)](engine::Object* o) {
        if (cb) cb(dynamic_cast<engine::Material*>(o));
    });
}

void ResourceLoader::LoadAudioClip(const ResourceName& name, std::function<void(engine::AudioClip*)> onComplete) {
    LoadCore(name, ResourceType::AudioClip, [cb = std::move(onComplete)](engine::Object* o) {
        if (cb) cb(dynamic_cast<engine::AudioClip*>(o));
    });
}

engine::Sprite* ResourceLoader::GetSprite(const ResourceName& name) const {
    return dynamic_cast<engine::Sprite*>(GetResource(name, ResourceType::Sprite));
}

engine::Object* ResourceLoader::GetSpriteAtlas(const ResourceName& name) const {
    return GetResource(name, ResourceType::SpriteAtlas);
}

engine::Texture2D* ResourceLoader::GetTexture(const ResourceName& name) const {
    return dynamic_cast<engine::Texture2D*>(GetResource(name, ResourceType::Texture));
}

engine::Template* ResourceLoader::GetTemplate(const ResourceName& name) const {
    return dynamic_cast<engine::Template*>(GetResource(name, ResourceType::Template));
}

engine::Material* ResourceLoader::GetMaterial(const ResourceName& name) const {
    return dynamic_cast<engine::Material*>(GetResource(name, ResourceType::Material));
}

engine::AudioClip* ResourceLoader::GetAudioClip(const ResourceName& name) const {
    return dynamic_cast<engine::AudioClip*>(GetResource(name, ResourceType::AudioClip));
}

void ResourceLoader::Unload(const std::vector<LoadResourceInfo>& keepList) {
    std::unordered_set<std::string> keep;
    // Only keys count; the type given in the keep list is ignored.
    for (const LoadResourceInfo& info : keepList) keep.insert(GetKey(info.Name()));
    std::vector<Entry> kept;
    std::vector<Entry> dropped;
    // With a, b and c cached and b to keep, b stays and a and c are dropped. Loads still pending
    // are not in the cache and will enter it when they complete.
    for (Entry& e : state_->cache) (keep.count(e.key) ? kept : dropped).push_back(std::move(e));
    state_->cache = std::move(kept);
    // Memory goes back at once with the last load of each asset; there is nothing further to collect.
    for (Entry& e : dropped) e.handle.Release();
}

void ResourceLoader::UnloadAll() {
    std::vector<Entry> dropped = std::move(state_->cache);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    state_->cache.clear();
    for (Entry& e : dropped) e.handle.Release();
}

// False while the load is pending, and true even for an entry whose load gave no result.
bool ResourceLoader::IsCached(const ResourceName& name) const { return state_->Find(GetKey(name)) != nullptr; }

std::vector<std::string> ResourceLoader::CachedKeys() const {
    std::vector<std::string> keys;
    keys.reserve(state_->cache.size());
    // The order is that in which the loads completed, not that of the requests.
    for (const Entry& e : state_->cache) keys.push_back(e.key);
    return keys;
}

}  // namespace MyLib::Utility

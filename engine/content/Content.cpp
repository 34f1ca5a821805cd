/*
 * Loads catalog assets and scenes and keeps them in memory by counted holds. A request becomes a
 * LoadOp or SceneOp, shared by the copies of its handle, and waits in ContentState until RunFrame
 * takes it on a later frame or WaitForCompletion finishes it at once. An EntryLease is one hold;
 * while a file is read, Dependencies gathers holds on what it points to, so whatever was built
 * from it keeps those assets alive. When the last lease goes, Free drops the entry, which may
 * release further entries in turn.
 */
#include "engine/content/Content.h"

#include <algorithm>
#include <unordered_map>

#include "engine/content/ContentLoaders.h"
#include "engine/content/Template.h"
#include "engine/content/detail/Builder.h"
#include "engine/content/detail/ContentReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideJson.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FileIO.h"

namespace engine::detail {

struct ContentState;

// What is known of one asset while anyone holds it. The state runs from Unloaded through Loading
// to Loaded or Failed and does not go back. A failed asset is tried again only through a new
// entry, after the last lease on this one has gone.
struct AssetEntry {
    CatalogEntry catalog;
    std::string path;
    // Number of living EntryLease objects; only their constructor and destructor change it.
    int refs = 0;
    enum class State { Unloaded, Loading, Loaded, Failed } state = State::Unloaded;
    std::shared_ptr<Object> asset;
    std::string error;
    // Holds for a data asset's references. A template keeps its holds in its description instead.
    std::shared_ptr<const DepSet> deps;
};

/// One hold on a catalog entry; the entry (and its asset) goes when the last hold does.
class EntryLease final : public Lease {
public:
    EntryLease(const std::shared_ptr<ContentState>& state, AssetEntry* entry);
    ~EntryLease() override;
    EntryLease(const EntryLease&) = delete;
    EntryLease& operator=(const EntryLease&) = delete;

    AssetEntry* entry;

private:
    // Weak because the state itself stores leases, in resources and through its assets'
    // dependencies; a strong pointer would make a cycle that keeps the state alive for good.
    std::weak_ptr<ContentState> state_;
};

struct LoadOp {
    std::weak_ptr<ContentState> state;
    std::string address;
    std::shared_ptr<EntryLease> lease;  // null when the load cannot even start, and once released
    LoadStatus status = LoadStatus::Loading;
    std::string error;
    Ptr<Object> result;
    std::vector<std::function<void(const AssetHandle&)>> callbacks;
    // The request is due once the frame count is past this one.
    int64_t requestFrame = 0;
    bool released = false;
};

struct SceneOp {
    std::weak_ptr<ContentState> state;
    std::string address;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool activateOnLoad = true;
    int priority = 0;
    int64_t sequence = 0;
    int64_t requestFrame = 0;
    LoadStatus status = LoadStatus::Loading;
    std::string error;
    // Zero means there is no scene: not loaded yet, failed or unloaded.
    int sceneHandle = 0;
    std::vector<Ptr<SceneObject>> roots;
    // Runs parallel to roots: entry i tells whether ActivateScene switches root i on.
    std::vector<bool> rootActive;
    bool activated = false;
    // Holds on the assets the scene uses, dropped when it unloads.
    std::shared_ptr<const DepSet> deps;
    std::vector<std::function<void(const SceneHandle&)>> callbacks;
};

struct UnloadOp {
    std::shared_ptr<SceneOp> scene;
    std::function<void(bool)> done;
    int64_t requestFrame = 0;
};

// All content data of one engine. It must be owned by a shared_ptr, since Hold and RunFrame call
// shared_from_this.
struct ContentState : std::enable_shared_from_this<ContentState> {
    Engine* engine = nullptr;
    Catalog catalog;
    // Keyed by address. An entry exists while it has leases, whether or not its file has been
    // read.
    std::unordered_map<std::string, std::unique_ptr<AssetEntry>> entries;
    std::vector<std::shared_ptr<LoadOp>> loads;
    std::vector<std::shared_ptr<SceneOp>> sceneLoads;
    std::vector<UnloadOp> unloads;
    // Held strongly: a loaded scene keeps its assets until it unloads, whether or not anyone kept its handle.
    std::vector<std::shared_ptr<SceneOp>> liveScenes;
    std::vector<std::string> reading;  // addresses being read now, outermost first: a repeat is a cycle
    // Leases taken by LoadResource, kept as long as this state lives.
    std::unordered_map<std::string, std::shared_ptr<EntryLease>> resources;
    int64_t sequence = 0;

    int64_t Frame() const { return engine->GetClock().frameCount; }

    // Finds or makes the entry and adds one hold, without reading the file. The catalog entry is
    // copied, because Mount can replace the catalog while the asset is still in use.
    std::shared_ptr<EntryLease> Hold(const CatalogEntry& c) {
        auto& slot = entries[c.address];
        if (!slot) {
            slot = std::make_unique<AssetEntry>();
            slot->catalog = c;
            slot->path = catalog.PathOf(c);
        }
        return std::make_shared<EntryLease>(shared_from_this(), slot.get());
    }

    void Free(AssetEntry* entry) {
        auto it = entries.find(entry->catalog.address);
        // Only this very entry may be erased, not another one that now sits under the same
        // address.
        if (it == entries.end() || it->second.get() != entry) return;
        // Out of the map first: freeing the asset may free the entries it depends on.
        std::unique_ptr<AssetEntry> owned = std::move(it->second);
        entries.erase(it);
        owned.reset();
    }

    void EnsureLoaded(AssetEntry& e);
    void Complete(const std::shared_ptr<LoadOp>& op);
    void CompleteScene(const std::shared_ptr<SceneOp>& op);
    void RunUnload(UnloadOp& op);
    void RunFrame();
    void OnSceneUnloaded(Scene& scene);
};

EntryLease::EntryLease(const std::shared_ptr<ContentState>& state, AssetEntry* e) : entry(e), state_(state) {
    ++entry->refs;
}

EntryLease::~EntryLease() {
    auto state = state_.lock();
    // With the state gone its entries are gone too, so the entry pointer must not be touched.
    if (!state) return;
    if (--entry->refs == 0) state->Free(entry);
}

namespace {

/// Loads what a file being read points to, holding each for the reader's result.
class Dependencies final : public DependencySource {
public:
    explicit Dependencies(ContentState& s) : s_(s) {}

    std::shared_ptr<const TemplateDesc> Template(const std::string& address, std::string& error) override {
        AssetEntry* e = Load(address, "template", error);
        if (!e) return nullptr;
        // The cast holds because Load has checked the kind, and a loaded entry of that kind
        // contains a Template.
        return static_cast<engine::Template*>(e->asset.get())->SharedDescription();
    }

    Object* Asset(const std::string& address, std::string& error) override {
        AssetEntry* e = Load(address, nullptr, error);
        return e ? e->asset.get() : nullptr;
    }

    // Moves the holds out, so it is called once, after the read. Holds that are not taken end with
    // this object.
    std::shared_ptr<const DepSet> Take() { return std::make_shared<const DepSet>(std::move(held_)); }

private:
    // Finds the address, checks its kind, reads it now if needed and keeps a hold. A null kind
    // accepts anything but a scene. On failure it fills error, returns null and lets its own lease
    // go.
    AssetEntry* Load(const std::string& address, const char* kind, std::string& error) {
        const CatalogEntry* c = s_.catalog.Find(address);
        if (!c) {
            error = "missing address \"" + json::Brief(address) + "\" (not in the catalog)";
            return nullptr;
        }
        if (kind && c->kind != kind) {
            error = "\"" + address + "\" is a " + c->kind + ", not a " + kind;
            return nullptr;
        }
        if (c->kind == "scene") {
            error = "\"" + address + "\" is a scene, which nothing can point to";
            return nullptr;
        }
        auto lease = s_.Hold(*c);
        AssetEntry& e = *lease->entry;
        // Still loading means the read further up the stack has come back to itself. If A includes
        // B and B includes A, reading holds A and B, and the message ends in "A" -> "B" -> "A".
        if (e.state == AssetEntry::State::Loading) {
            std::string chain;
            for (auto& a : s_.reading) chain += "\"" + a + "\" -> ";
            error = "templates include each other: " + chain + "\"" + address + "\"";
            return nullptr;
        }
        s_.EnsureLoaded(e);
        if (e.state != AssetEntry::State::Loaded) {
            // The text is copied while the lease is held; once it goes, the failed entry may be
            // freed.
            error = "\"" + address + "\" cannot be loaded: " + e.error;
            return nullptr;
        }
        // Without this hold the entry could be freed on return, leaving the caller a dangling
        // pointer.
        held_.push_back(lease);
        return &e;
    }

    ContentState& s_;
    DepSet held_;
};

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) {
        if (!out.empty()) out += "\n";
        out += l;
    }
    return out;
}

/// Images, sounds and fonts are bytes; every other kind is JSON text.
FileKind FileKindOf(const std::string& kind) {
    return kind == "texture" || kind == "audioClip" || kind == "font" ? FileKind::ContentBinary : FileKind::ContentText;
}

}  // namespace

// Reads the file and builds the asset on the spot, and loads what it points to by recursion
// through Dependencies. A second call does nothing, also after a failure. The caller must hold a
// lease on the entry throughout.
void ContentState::EnsureLoaded(AssetEntry& e) {
    if (e.state != AssetEntry::State::Unloaded) return;
    // Set before reading, so that a file that leads back here is seen as a cycle.
    e.state = AssetEntry::State::Loading;
    reading.push_back(e.catalog.address);
    std::vector<std::string> errors;
    FileText file;
    // A reference, so it shows the text once the condition below has assigned file.
    const std::string& text = file.text;
    const std::string& kind = e.catalog.kind;
    Dependencies deps(*this);
    if (kind == "scene") {
        errors.push_back("\"" + e.catalog.address + "\" is a scene; load it with Content::LoadScene");
    } else if (file = FileIO::ReadAllText(e.path, FileKindOf(kind)); !file) {
        errors.push_back(e.path + ": " + file.Problem());
    } else if (kind == "template") {
        TemplateReadResult r = ReadTemplate(text, e.path, e.catalog.address, false, deps);
        errors = std::move(r.errors);
        if (r.desc) {
            // The holds go with the description, so whoever shares it keeps the template's assets
            // loaded.
            r.desc->deps = deps.Take();
            e.asset = std::make_shared<engine::Template>(r.desc);
        }
    } else if (kind == "dataAsset") {
        DataAssetReadResult r = ReadDataAsset(text, e.path, e.catalog.address, deps);
        errors = std::move(r.errors);
        if (r.asset) {
            e.asset = r.asset;
            e.deps = deps.Take();
        }
    } else if (const ContentLoaders::Loader* loader = ContentLoaders::Find(kind)) {
        // An exception becomes an ordinary error. If it escaped, the address would stay in reading
        // and the entry would stay in Loading.
        try {
            AssetLoadResult r = (*loader)(AssetSource{e.catalog.address, e.path, text});
            if (r.asset) {
                e.asset = std::move(r.asset);
                // A name given by the loader is kept; only a nameless asset is named after its
                // address.
                if (e.asset->Name().empty()) e.asset->Name(AddressStem(e.catalog.address));
            } else {
                errors.push_back(e.path + ": " + (r.error.empty() ? std::string("the loader made nothing") : r.error));
            }
        } catch (const std::exception& ex) {
            errors.push_back(e.path + ": " + ex.what());
        }
    } else {
        errors.push_back("no loader for kind \"" + kind + "\" (asset \"" + e.catalog.address + "\")");
    }
    reading.pop_back();
    // An asset that came with errors counts as failed and is dropped.
    if (e.asset && errors.empty()) {
        e.state = AssetEntry::State::Loaded;
    } else {
        e.asset.reset();
        e.state = AssetEntry::State::Failed;
        e.error = Join(errors);
    }
}

// Finishes one load, logs a failure and calls the waiting callbacks. Both RunFrame and
// WaitForCompletion come here.
void ContentState::Complete(const std::shared_ptr<LoadOp>& op) {
    // A callback that ran earlier in the same frame may have released this load or waited for it,
    // after RunFrame had already picked it.
    if (op->released || op->status != LoadStatus::Loading) return;
    if (op->lease) {
        EnsureLoaded(*op->lease->entry);
        AssetEntry& e = *op->lease->entry;
        if (e.state == AssetEntry::State::Loaded) {
            op->result.Reset(e.asset.get());
            op->status = LoadStatus::Succeeded;
        } else {
            op->error = e.error;
            op->status = LoadStatus::Failed;
        }
    } else {
        // Without a lease, Content::Load has already written the reason into error.
        op->status = LoadStatus::Failed;
    }
    if (op->status == LoadStatus::Failed) Log::Error("Cannot load \"" + op->address + "\": " + op->error);
    // Moved out before the calls, so a callback that changes the load's list does not disturb this
    // loop. The status is final by now, so OnComplete on this handle runs its function at once.
    auto callbacks = std::move(op->callbacks);
    op->callbacks.clear();
    AssetHandle handle = Content::HandleFor(op);
    for (auto& fn : callbacks) {
        if (fn) fn(handle);
    }
}

// Reads the scene file, then creates the scene and builds its objects. The file is read first, so
// a scene that yields no description leaves the open scenes alone.
void ContentState::CompleteScene(const std::shared_ptr<SceneOp>& op) {
    if (op->status != LoadStatus::Loading) return;
    const CatalogEntry* c = catalog.Find(op->address);
    std::vector<std::string> errors;
    std::shared_ptr<TemplateDesc> desc;
    Dependencies deps(*this);
    if (!c) {
        errors.push_back("missing address \"" + op->address + "\" (not in the catalog)");
    } else if (c->kind != "scene") {
        errors.push_back("\"" + op->address + "\" is a " + c->kind + ", not a scene");
    } else {
        std::string path = catalog.PathOf(*c);
        FileText file = FileIO::ReadAllText(path, FileKind::ContentText);
        const std::string& text = file.text;
        if (!file) {
            errors.push_back(path + ": " + file.Problem());
        } else {
            // The scene's address starts the chain shown in a cycle message.
            reading.push_back(op->address);
            TemplateReadResult r = ReadTemplate(text, path, op->address, true, deps);
            reading.pop_back();
            errors = std::move(r.errors);
            desc = std::move(r.desc);
        }
    }
    if (!desc) {
        op->status = LoadStatus::Failed;
        op->error = Join(errors);
        Log::Error("Cannot load the scene \"" + op->address + "\": " + op->error);
    } else {
        SceneManager& scenes = engine->Scenes();
        // The new scene's assets are already held by deps, so those shared with the old scenes
        // stay in memory and are not read again.
        if (op->mode == LoadSceneMode::Single) scenes.UnloadAll();
        Scene& scene = scenes.CreateScene(desc->name);
        scene.Address(op->address);
        if (op->mode == LoadSceneMode::Single) scenes.SetActiveScene(&scene);
        BuiltRoots built = Build(*desc, &scene);
        op->deps = deps.Take();
        op->sceneHandle = scene.Handle();
        for (SceneObject* r : built.roots) op->roots.emplace_back(r);
        // Kept for ActivateScene, which may run right below or much later through the handle.
        op->rootActive = built.active;
        op->status = LoadStatus::Succeeded;
        // Listed before activation and callbacks, so an unload set off by either finds the
        // operation here.
        liveScenes.push_back(op);
        if (op->activateOnLoad) Content::ActivateScene(*op);
    }
    auto callbacks = std::move(op->callbacks);
    op->callbacks.clear();
    SceneHandle handle = Content::HandleFor(op);
    for (auto& fn : callbacks) {
        if (fn) fn(handle);
    }
}

// Unloads a scene, or drops its load if that is still waiting. The done function gets true only if
// a scene was really there, so a dropped load or a second unload gives false.
void ContentState::RunUnload(UnloadOp& u) {
    SceneOp& op = *u.scene;
    Scene* scene = op.sceneHandle ? engine->Scenes().FindByHandle(op.sceneHandle) : nullptr;
    if (op.status == LoadStatus::Loading) {
        // Unloaded before it arrived: the load is dropped.
        op.status = LoadStatus::Failed;
        op.error = "unloaded before it completed";
        sceneLoads.erase(std::remove(sceneLoads.begin(), sceneLoads.end(), u.scene), sceneLoads.end());
    }
    if (scene) engine->Scenes().Unload(scene);
    // After the scene is unloaded, so its objects do not lose their assets while they still exist.
    op.deps.reset();
    op.sceneHandle = 0;
    if (!scene) Log::Warning("Unloading \"" + op.address + "\": the scene is not loaded");
    if (u.done) u.done(scene != nullptr);
}

// Handles scenes unloaded by other means than UnloadScene, such as a Single load. Clearing the
// handle number makes SceneHandle copies report no scene, and dropping the holds lets the assets
// go.
void ContentState::OnSceneUnloaded(Scene& scene) {
    for (auto& op : liveScenes) {
        if (op->sceneHandle == scene.Handle()) {
            op->sceneHandle = 0;
            op->deps.reset();
        }
    }
    std::erase_if(liveScenes, [](const std::shared_ptr<SceneOp>& op) { return op->sceneHandle == 0; });
}

// Completes asset loads, then unloads, then scene loads. With this order, a scene load and its
// unload asked for in the same frame cancel out before the file is read.
void ContentState::RunFrame() {
    int64_t frame = Frame();
    // A callback may bring down the service that owns this state; this keeps it alive to the end
    // of the call.
    auto keepSelf = shared_from_this();
    // Only what was asked for before this frame completes now; requests made by callbacks wait a frame.
    std::vector<std::shared_ptr<LoadOp>> due;
    // Due loads are moved to their own list before any completes, because callbacks may add to
    // loads. A request from frame 10 stays during frame 10 and completes in frame 11.
    std::erase_if(loads, [&](const std::shared_ptr<LoadOp>& op) {
        // Released before its turn: removed without reading the file or calling anyone.
        if (op->released) return true;
        if (op->requestFrame >= frame) return false;
        due.push_back(op);
        return true;
    });
    for (auto& op : due) Complete(op);

    std::vector<UnloadOp> dueUnloads;
    std::erase_if(unloads, [&](UnloadOp& u) {
        if (u.requestFrame >= frame) return false;
        dueUnloads.push_back(std::move(u));
        return true;
    });
    for (auto& u : dueUnloads) RunUnload(u);

    std::vector<std::shared_ptr<SceneOp>> dueScenes;
    std::erase_if(sceneLoads, [&](const std::shared_ptr<SceneOp>& op) {
        if (op->requestFrame >= frame) return false;
        dueScenes.push_back(op);
        return true;
    });
    // Higher priority first, and the order of requests among equals. Priorities 0, 5, 0 complete
    // as second, first, third.
    std::stable_sort(dueScenes.begin(), dueScenes.end(),
                     [](const auto& a, const auto& b) { return a->priority > b->priority; });
    for (auto& op : dueScenes) CompleteScene(op);
}

/// Per-engine content: the catalog, assets in memory, loads in flight.
class ContentService final : public EngineService {
public:
    explicit ContentService(Engine& engine) : state(std::make_shared<ContentState>()) {
        state->engine = &engine;
        // A plain pointer is enough, since the destructor removes the hook before the state can
        // go.
        hook_ = engine.AddHook(frame::kContentLoads, [s = state.get()] { s->RunFrame(); });
        std::weak_ptr<ContentState> weak = state;
        // This listener is not removed by the destructor, so it holds the state weakly and does
        // nothing once it has gone.
        engine.Scenes().sceneUnloaded.Add([weak](Scene& scene) {
            if (auto s = weak.lock()) s->OnSceneUnloaded(scene);
        });
    }
    ~ContentService() override { state->engine->RemoveHook(hook_); }

    std::shared_ptr<ContentState> state;

private:
    Engine::HookId hook_ = 0;
};

ContentState& State() { return *Engine::Current().Service<ContentService>().state; }

/// Releases a load when the object it is bound to goes.
struct BoundRelease {
    explicit BoundRelease(std::shared_ptr<LoadOp> o) : op(std::move(o)) {}
    // Calls ReleaseOp directly, so a load already released by hand passes quietly, without the
    // warning from AssetHandle::Release.
    ~BoundRelease() { Content::ReleaseOp(*op); }
    BoundRelease(const BoundRelease&) = delete;
    BoundRelease& operator=(const BoundRelease&) = delete;
    std::shared_ptr<LoadOp> op;
};

}  // namespace engine::detail

namespace engine {

using detail::ContentState;
using detail::LoadOp;
using detail::SceneOp;

AssetHandle Content::HandleFor(std::shared_ptr<LoadOp> op) { return AssetHandle(std::move(op)); }

SceneHandle Content::HandleFor(std::shared_ptr<SceneOp> op) { return SceneHandle(std::move(op)); }

// Ends this load's hold; a repeated call does nothing. The lease goes last, since dropping it may
// free the asset that result points to.
void Content::ReleaseOp(LoadOp& op) {
    if (op.released) return;
    op.released = true;
    op.result.Reset();
    op.callbacks.clear();
    op.lease.reset();
}

void Content::ActivateScene(SceneOp& op) {
    // Roots are switched on once at most, and only after a successful load; an earlier call is not
    // remembered.
    if (op.activated || op.status != LoadStatus::Succeeded) return;
    op.activated = true;
    for (size_t i = 0; i < op.roots.size(); ++i) {
        // Roots destroyed since the load are skipped, and those marked inactive in the file are
        // left alone.
        if (op.roots[i] && op.rootActive[i]) op.roots[i]->SetActive(true);
    }
}

// Replaces the catalog only if it was read without a single error; otherwise the former one stays
// in use. Assets in memory are not touched.
std::vector<std::string> Content::Mount(const std::string& dir) {
    std::vector<std::string> errors;
    Catalog c = Catalog::Read(dir, errors);
    if (errors.empty()) detail::State().catalog = std::move(c);
    return errors;
}

const Catalog& Content::GetCatalog() { return detail::State().catalog; }

AssetHandle Content::Load(const std::string& address) { return Load(address, std::string_view()); }

// Queues a load and returns at once. A missing address or wrong kind is noted here but still
// queued, so failures also reach the log and the callbacks through Complete.
AssetHandle Content::Load(const std::string& address, std::string_view kind) {
    ContentState& s = detail::State();
    auto op = std::make_shared<LoadOp>();
    op->state = s.shared_from_this();
    op->address = address;
    op->requestFrame = s.Frame();
    const CatalogEntry* c = s.catalog.Find(address);
    if (!c) {
        op->error = s.catalog.Root().empty() ? std::string("missing address (no content is mounted)")
                                             : "missing address (not in the catalog of " + s.catalog.Root() + ")";
    } else if (!kind.empty() && c->kind != kind) {
        op->error = "the catalog lists it as a " + c->kind + ", not a " + std::string(kind);
    } else {
        // The hold starts with the request, so an asset already in memory cannot be freed while
        // this load waits.
        op->lease = s.Hold(*c);
    }
    s.loads.push_back(op);
    return AssetHandle(op);
}

AssetHandle Content::Load(const AssetReference& reference) {
    const CatalogEntry* c = detail::State().catalog.FindByGuid(reference.guid);
    // An unknown GUID still loads (and fails) on a later frame, like an unknown address.
    return Load(c ? c->address : "guid:" + reference.guid);
}

// Only queues; the address and its kind are checked in CompleteScene.
SceneHandle Content::LoadScene(const std::string& address, LoadSceneMode mode, bool activateOnLoad, int priority) {
    ContentState& s = detail::State();
    auto op = std::make_shared<SceneOp>();
    op->state = s.shared_from_this();
    op->address = address;
    op->mode = mode;
    op->activateOnLoad = activateOnLoad;
    op->priority = priority;
    op->sequence = s.sequence++;
    op->requestFrame = s.Frame();
    s.sceneLoads.push_back(op);
    return SceneHandle(op);
}

SceneHandle Content::LoadScene(const AssetReference& reference, LoadSceneMode mode, bool activateOnLoad, int priority) {
    const CatalogEntry* c = detail::State().catalog.FindByGuid(reference.guid);
    return LoadScene(c ? c->address : "guid:" + reference.guid, mode, activateOnLoad, priority);
}

// The unload waits for a later frame, except that an empty handle is answered at once with false.
void Content::UnloadScene(const SceneHandle& handle, std::function<void(bool)> done) {
    ContentState& s = detail::State();
    if (!handle.op_) {
        Log::Error("Cannot unload a scene through an empty handle");
        if (done) done(false);
        return;
    }
    s.unloads.push_back(detail::UnloadOp{handle.op_, std::move(done), s.Frame()});
}

// Loads at once and returns a plain pointer, which stays good because the lease is stored for the
// life of the state. A failure is not stored, so the next call tries again.
Object* Content::LoadResource(const std::string& path) {
    ContentState& s = detail::State();
    auto it = s.resources.find(path);
    if (it != s.resources.end()) return it->second->entry->asset.get();
    const CatalogEntry* c = s.catalog.Find(path);
    if (!c) {
        Log::Error("No built-in resource \"" + path + "\"");
        return nullptr;
    }
    auto lease = s.Hold(*c);
    s.EnsureLoaded(*lease->entry);
    if (lease->entry->state != detail::AssetEntry::State::Loaded) {
        Log::Error("Cannot load \"" + path + "\": " + lease->entry->error);
        return nullptr;
    }
    Object* asset = lease->entry->asset.get();
    s.resources.emplace(path, std::move(lease));
    return asset;
}

bool Content::IsInMemory(const std::string& address) {
    ContentState& s = detail::State();
    auto it = s.entries.find(address);
    // An entry can exist without an asset, before its load completes or after it failed.
    return it != s.entries.end() && it->second->asset != nullptr;
}

int Content::AssetsInMemory() {
    int n = 0;
    for (auto& [address, e] : detail::State().entries) n += e->asset ? 1 : 0;
    return n;
}

// ---- AssetHandle

bool AssetHandle::IsValid() const { return op_ && !op_->released; }

// True after a failure too; Status tells the two apart.
bool AssetHandle::IsDone() const { return op_ && op_->status != LoadStatus::Loading; }

LoadStatus AssetHandle::Status() const { return op_ ? op_->status : LoadStatus::None; }

const std::string& AssetHandle::Address() const {
    static const std::string none;
    return op_ ? op_->address : none;
}

const std::string& AssetHandle::Error() const {
    static const std::string none;
    return op_ ? op_->error : none;
}

// Null after release, even if other holds keep the asset in memory.
Object* AssetHandle::Result() const { return op_ && !op_->released ? op_->result.Get() : nullptr; }

// If the load has finished, the function runs inside this call, otherwise when it completes.
// Releasing the load first discards the function.
void AssetHandle::OnComplete(std::function<void(const AssetHandle&)> fn) const {
    if (!op_ || op_->released || !fn) return;
    if (op_->status == LoadStatus::Loading) {
        op_->callbacks.push_back(std::move(fn));
    } else {
        fn(*this);
    }
}

// Completes a waiting load now, with its callbacks, and returns the asset, or null on failure.
Object* AssetHandle::WaitForCompletion() const {
    if (!op_ || op_->released) return nullptr;
    if (op_->status == LoadStatus::Loading) {
        if (auto s = op_->state.lock()) {
            // Taken off the queue first, so RunFrame does not pick it up again.
            std::erase(s->loads, op_);
            s->Complete(op_);
        }
    }
    return Result();
}

// Copies of a handle share one load, so releasing through one of them ends it for all.
void AssetHandle::Release() const {
    if (!op_) return;
    if (op_->released) {
        Log::Warning("A load of \"" + op_->address + "\" was released twice");
        return;
    }
    Content::ReleaseOp(*op_);
}

// The owner gets an object whose destructor releases the load, which ties the hold to the owner's
// life.
void AssetHandle::BindTo(SceneObject& owner) const {
    if (!op_ || op_->released) return;
    detail::BindToObject(owner, std::make_shared<detail::BoundRelease>(op_), false);
}

// ---- SceneHandle

bool SceneHandle::IsValid() const { return op_ && (op_->status == LoadStatus::Loading || op_->sceneHandle != 0); }

bool SceneHandle::IsDone() const { return op_ && op_->status != LoadStatus::Loading; }

LoadStatus SceneHandle::Status() const { return op_ ? op_->status : LoadStatus::None; }

const std::string& SceneHandle::Address() const {
    static const std::string none;
    return op_ ? op_->address : none;
}

const std::string& SceneHandle::Error() const {
    static const std::string none;
    return op_ ? op_->error : none;
}

// Looked up by number each time, so a scene that has gone gives null and not a stale pointer.
Scene* SceneHandle::GetScene() const {
    if (!op_ || !op_->sceneHandle) return nullptr;
    auto s = op_->state.lock();
    return s ? s->engine->Scenes().FindByHandle(op_->sceneHandle) : nullptr;
}

void SceneHandle::OnComplete(std::function<void(const SceneHandle&)> fn) const {
    if (!op_ || !fn) return;
    if (op_->status == LoadStatus::Loading) {
        op_->callbacks.push_back(std::move(fn));
    } else {
        fn(*this);
    }
}

// Loads ahead of other queued scenes, whatever their priority. In Single mode the open scenes are
// unloaded during this call.
Scene* SceneHandle::WaitForCompletion() const {
    if (!op_) return nullptr;
    if (op_->status == LoadStatus::Loading) {
        if (auto s = op_->state.lock()) {
            std::erase(s->sceneLoads, op_);
            s->CompleteScene(op_);
        }
    }
    return GetScene();
}

// Meant for scenes loaded with activateOnLoad false; has no effect on one already activated.
void SceneHandle::Activate() const {
    if (op_) Content::ActivateScene(*op_);
}

}  // namespace engine

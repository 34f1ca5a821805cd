/*
 * Builds and changes the tree of scene objects and keeps behaviour callbacks in step with it. A
 * parent, or the scene for a root, owns each object through a unique_ptr, so re-parenting moves
 * that pointer between lists. A change of activity runs in two passes: RefreshActiveInHierarchy
 * settles the flags of the whole subtree, then SyncSubtree delivers Wake, OnEnable and OnDisable.
 * Those callbacks may change the tree, so delivery walks Ptr handles, which read null once their
 * object is gone.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The transform goes in first and must stay at index 0: Attach replaces components_[0] when a
// specialised transform arrives.
SceneObject::SceneObject(std::string name) : Object(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children and components go with their owner; clear handles before their memory goes.
    for (auto& c : components_) c->Control()->object = nullptr;
}

// Without a scene or an active one, a scene named "Untitled" is made, so the object has an owner
// from the start. The returned pointer does not own it.
SceneObject* SceneObject::Create(std::string name, Scene* scene) {
    Engine& engine = Engine::Current();
    if (!scene) scene = engine.Scenes().ActiveScene();
    if (!scene) scene = &engine.Scenes().CreateScene("Untitled");
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* raw = owned.get();
    raw->scene_ = scene;
    scene->roots_.push_back(std::move(owned));
    engine.MarkBehavioursDirty();
    return raw;
}

// The flags are written directly, with no sync, because the new object holds only its transform
// and there is nothing to disable. It is still a root of its scene; a later SetActive(true) wakes
// what was added meanwhile.
SceneObject* SceneObject::CreateDetached(std::string name, Scene* scene) {
    SceneObject* o = Create(std::move(name), scene);
    o->activeSelf_ = false;
    o->activeInHierarchy_ = false;
    return o;
}

Scene* SceneObject::GetScene() const { return scene_; }

void SceneObject::Layer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer must be in 0..31: " + std::to_string(layer));
        return;
    }
    layer_ = layer;
    Transform::BumpSceneChangeStamp();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    SyncSubtree();
}

// Settles this object before its children, because each child reads its parent's flag. With an
// inactive parent, a child whose activeSelf_ is true still gets false. No callbacks are delivered
// here; the caller follows with SyncSubtree.
void SceneObject::RefreshActiveInHierarchy() {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool now = parentActive && activeSelf_;
    activeInHierarchy_ = now;
    Transform::BumpSceneChangeStamp();
    for (auto& child : children_) child->RefreshActiveInHierarchy();
    Engine::Current().MarkBehavioursDirty();
}

// The subtree is listed in full before the first callback, since a callback may re-parent or
// destroy nodes while they are being visited.
void SceneObject::SyncSubtree() {
    Engine& engine = Engine::Current();
    Engine::WalkGuard guard(engine);
    std::vector<Ptr<SceneObject>> nodes;
    VisitSubtree([&](SceneObject& o) {
        nodes.emplace_back(&o);
        return true;
    });
    for (auto& node : nodes) {
        if (node) node->SyncBehaviours();
    }
}

void SceneObject::SyncBehaviours() {
    Engine& engine = Engine::Current();
    // Handles rather than a walk of components_, because a callback may add a component and
    // reallocate that vector. A behaviour added meanwhile is not in this list; Attach syncs it in
    // a nested call.
    std::vector<Ptr<Behaviour>> behaviours;
    for (auto& c : components_) {
        if (auto* b = c->AsBehaviour()) behaviours.emplace_back(b);
    }
    for (auto& p : behaviours) {
        Behaviour* b = p.Get();
        if (!b || b->destroyed_) continue;
        // Re-read the state each time: an earlier callback may have changed it.
        if (activeInHierarchy_ && !b->woken_ && !IsDestroying()) {
            // Set before the call, so a nested sync started from Wake does not wake the behaviour
            // a second time. Wake may also destroy it, hence the check afterwards.
            b->woken_ = true;
            b->Wake();
            if (!p || b->destroyed_) continue;
        }
        // A destroying object wants nothing live, so its live behaviours get OnDisable here.
        bool want = activeInHierarchy_ && b->enabled_ && b->woken_ && !IsDestroying();
        if (want && !b->live_) {
            b->live_ = true;
            engine.MarkBehavioursDirty();
            b->OnEnable();
            // Start is queued only after OnEnable, only if the behaviour outlived that call, and
            // not again once it has started.
            if (p && !b->started_) engine.QueueStart(b);
        } else if (!want && b->live_) {
            b->live_ = false;
            // Counts only losses caused by the object going inactive or being destroyed; switching
            // off the behaviour's own enabled_ leaves the count alone.
            if (!activeInHierarchy_ || IsDestroying()) ++b->deactivations_;
            engine.MarkBehavioursDirty();
            b->OnDisable();
        }
    }
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// The index is the final position, as the insert comes after the erase: in A, B, C, D, moving A to
// 2 leaves B, C, D and then gives B, C, A, D. Values out of range are clamped to the ends.
void SceneObject::SiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int current = SiblingIndex();
    if (current < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == current) return;
    auto owned = std::move(list[current]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
    Engine::Current().MarkBehavioursDirty();
}

// Only takes the owning pointer out of its list. parent_ and scene_ keep their old values, so the
// caller must put the object into a new list and update them; dropping the result destroys the
// object.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& o) { return o.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void SceneObject::SetParentRaw(SceneObject* parent, int siblingIndex) {
    if (parent == parent_ && siblingIndex < 0) return;
    // Walks up from the new parent, this object included. A cycle would cut the subtree off from
    // its scene and make the recursive walks endless.
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("Cannot make an object a child of itself or of its descendants: " + Name());
            return;
        }
    }
    std::unique_ptr<SceneObject> owned = DetachFromOwner();
    if (!owned) return;
    Scene* targetScene = parent ? parent->scene_ : scene_;
    auto& list = parent ? parent->children_ : targetScene->roots_;
    // Measured after the detach, so within one list the object itself no longer counts: with A, B,
    // C, moving A to 3 finds two entries left, is cut to 2 and gives B, C, A.
    if (siblingIndex < 0 || siblingIndex > static_cast<int>(list.size())) siblingIndex = static_cast<int>(list.size());
    list.insert(list.begin() + siblingIndex, std::move(owned));
    parent_ = parent;
    transform_->MarkWorldStale();
    if (targetScene != scene_) SetSceneRecursive(targetScene);
    bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy();
    // Callbacks are due only if the move changed the effective state, such as going from an active
    // parent to an inactive one.
    if (wasActive != activeInHierarchy_) SyncSubtree();
}

void SceneObject::VisitSubtree(const std::function<bool(SceneObject&)>& fn) {
    if (!fn(*this)) return;
    // Index loop: the callback may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->VisitSubtree(fn);
}

void SceneObject::KeepAcrossLoads() {
    if (parent_) {
        Log::Warning("Only root objects can be kept across scene loads: " + Path());
        return;
    }
    Scene& keep = Engine::Current().Scenes().KeepScene();
    if (scene_ == &keep) return;
    std::unique_ptr<SceneObject> owned = DetachFromOwner();
    keep.roots_.push_back(std::move(owned));
    SetSceneRecursive(&keep);
    Engine::Current().MarkBehavioursDirty();
}

// Returns null if the type has no factory or the factory makes something other than a component;
// such an object is freed on return.
Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.factory) return nullptr;
    std::unique_ptr<Object> made = type.factory();
    if (!dynamic_cast<Component*>(made.get())) return nullptr;
    return AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    if (dynamic_cast<Transform*>(component.get())) {
        // A specialised transform (a UI rectangle) replaces the plain one, keeping its pose.
        auto* t = static_cast<Transform*>(component.get());
        t->LocalPosition(transform_->LocalPosition());
        t->LocalRotation(transform_->LocalRotation());
        t->LocalScale(transform_->LocalScale());
        component->owner_ = this;
        // Handles to the old transform read null from here on, and the engine takes over its
        // memory instead of it being deleted on the spot.
        transform_->Control()->object = nullptr;
        Engine::Current().Dispose(std::move(components_[0]));
        components_[0] = std::move(component);
        transform_ = t;
        // The children's world poses were worked out from the transform that went.
        for (auto& child : children_) child->transform_->MarkWorldStale();
        return;
    }
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // Runs once the component has its owner and its place in the list, and before any Wake.
    raw->OnAttached();
    if (raw->AsBehaviour()) {
        Engine::Current().MarkBehavioursDirty();
        // On an inactive object nothing is delivered now; the behaviour wakes when the object is
        // activated.
        if (activeInHierarchy_) {
            Engine::WalkGuard guard(Engine::Current());
            SyncBehaviours();
        }
    }
}

std::string SceneObject::Path() const {
    if (!parent_) return Name();
    return parent_->Path() + "/" + Name();
}

void Destroy(Object* object) {
    if (!object) return;
    Engine::Current().QueueDestroy(object);
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    Engine::Current().DestroyNow(object);
}

}  // namespace engine

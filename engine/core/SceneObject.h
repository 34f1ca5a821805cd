#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Behaviour;
class Transform;
class Scene;
struct TypeInfo;

/// A node of a scene: name, layer, tag, active flag, ordered components (the transform first) and children.
class SceneObject final : public Object {
public:
    /// Creates a root object in the given scene (the active scene when none is given).
    static SceneObject* Create(std::string name = "New Game Object", Scene* scene = nullptr);
    /// Creates an inactive root object that wakes nothing until activated: content builds trees with it.
    static SceneObject* CreateDetached(std::string name, Scene* scene = nullptr);

    ~SceneObject() override;

    Transform& GetTransform() const { return *transform_; }
    Scene* GetScene() const;

    int Layer() const { return layer_; }
    void Layer(int layer);
    const std::string& Tag() const { return tag_; }
    void Tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy (the transform offers the same with poses).
    SceneObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int index) const { return children_.at(index).get(); }
    int SiblingIndex() const;
    void SiblingIndex(int index);
    /// Re-parents without touching local values (the transform keeps world pose when asked to).
    void SetParentRaw(SceneObject* parent, int siblingIndex = -1);
    /// Walks the subtree in pre-order (this object first); return false from fn to skip a branch.
    void VisitSubtree(const std::function<bool(SceneObject&)>& fn);

    /// Moves this root object into the keep-across-loads scene.
    void KeepAcrossLoads();

    // Components.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    /// Adds a component made by the type registry's factory; null when the type has none.
    Component* AddComponent(const TypeInfo& type);
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = As<T>(c.get()); t && !t->IsDestroying()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = As<T>(c.get()); t && !t->IsDestroying()) out.push_back(t);
        }
        return out;
    }
    /// The component as a T, or null. The frame's walks ask this of every component, so the full cast is the last
    /// resort: behaviours are told apart by a virtual call, and a final class by its exact type.
    template <class T, class C>
    static T* As(C* c) {
        if constexpr (std::is_same_v<T, Behaviour>) {
            return c->AsBehaviour();
        } else if constexpr (std::is_base_of_v<Behaviour, T>) {
            auto* b = c->AsBehaviour();
            if (!b) return nullptr;
            if constexpr (std::is_final_v<T>) {
                return typeid(*b) == typeid(T) ? static_cast<T*>(b) : nullptr;
            } else {
                return dynamic_cast<T*>(b);
            }
        } else if constexpr (std::is_final_v<T>) {
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    /// Name of the object path from the root, joined by "/" (used in error messages).
    std::string Path() const;

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class Behaviour;
    explicit SceneObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<SceneObject> DetachFromOwner();
    void RefreshActiveInHierarchy();
    /// Delivers Wake / OnEnable / OnDisable so that every behaviour of the subtree matches its state.
    void SyncSubtree();
    void SyncBehaviours();
    void SetSceneRecursive(Scene* scene);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren(out, includeInactive);
    }

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

/// Deferred destruction: the object (or component) is removed at the end of the frame.
void Destroy(Object* object);
/// Destruction at once (memory is kept until the current engine walk ends, so no walk dangles).
void DestroyImmediate(Object* object);

template <class T>
void Destroy(const Ptr<T>& p) {
    Destroy(static_cast<Object*>(p.Get()));
}

}  // namespace engine

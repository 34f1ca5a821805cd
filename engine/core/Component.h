#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class Behaviour;
struct Contact;
struct GuiEvent;

/// Something attached to a scene object. The scene object owns it.
class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject* GetSceneObject() const { return owner_; }
    Transform* GetTransform() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Called by the owner once the component is attached (before any lifecycle call).
    virtual void OnAttached() {}
    /// This component as a behaviour (null when it is none), without the cost of a cast: the frame's walks over
    /// components ask it of every one.
    virtual Behaviour* AsBehaviour() { return nullptr; }

private:
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
};

/// A component with an enabled flag and the engine's lifecycle callbacks.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void Enabled(bool value);
    bool IsActiveAndEnabled() const;
    Behaviour* AsBehaviour() final { return this; }

    /// Counts the times the behaviour stopped being live because its object left the active hierarchy
    /// or was destroyed; routines started before a change end.
    unsigned DeactivationCount() const { return deactivations_; }
    bool HasStarted() const { return started_; }

    virtual void Wake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void PhysicsStep() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnContactEnter(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactExit(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnGui(GuiEvent&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;
    bool enabled_ = true;
    bool woken_ = false;
    bool live_ = false;  // OnEnable delivered without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    unsigned deactivations_ = 0;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine

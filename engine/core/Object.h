#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
/// Shared between an object and every handle to it; cleared when the object goes away.
struct ObjectControl {
    Object* object = nullptr;
};
}  // namespace detail

/// Base of everything the engine names: scene objects, components, assets.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }
    int InstanceId() const { return instanceId_; }

    /// True once Destroy was asked for (the object may still exist until the end of the frame).
    bool IsDestroying() const { return destroying_; }

    const std::shared_ptr<detail::ObjectControl>& Control() const { return control_; }

    /// Full registered type name ("Project.Game.GameManager"); empty when the type is not registered.
    virtual const char* TypeName() const { return ""; }

protected:
    void MarkDestroying() { destroying_ = true; }
    friend class SceneObject;
    friend class Component;
    friend class Engine;
    friend void Destroy(Object* object);

private:
    std::string name_;
    int instanceId_;
    bool destroying_ = false;
    std::shared_ptr<detail::ObjectControl> control_;
};

/// Weak handle: empty once the object is destroyed, never dangles.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(const Ptr<U>& other) : control_(other.Control()), ptr_(other.Raw()) {}

    void Reset(T* object = nullptr) {
        if (object) {
            control_ = static_cast<const Object*>(object)->Control();
            ptr_ = object;
        } else {
            control_.reset();
            ptr_ = nullptr;
        }
    }

    T* Get() const { return (control_ && control_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    /// Cast to a related type; empty when the object is not one.
    template <class U>
    Ptr<U> As() const {
        return Ptr<U>(dynamic_cast<U*>(Get()));
    }

    bool operator==(const Ptr& other) const { return Get() == other.Get(); }
    // A template, so that comparing with a raw pointer is an exact match and never ambiguous with the
    // reversed comparison of two handles.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, const T*>>>
    bool operator==(U* other) const {
        return Get() == other;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const std::shared_ptr<detail::ObjectControl>& Control() const { return control_; }
    T* Raw() const { return ptr_; }

private:
    std::shared_ptr<detail::ObjectControl> control_;
    T* ptr_ = nullptr;
};

}  // namespace engine

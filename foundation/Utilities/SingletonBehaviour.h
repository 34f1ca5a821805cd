#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <typeinfo>

namespace MyLib::Utility::detail {
/// The dotted full name of a type ("Project.Game.GameManager"): its registered name, else the declared one,
/// else the C++ name with dots.
std::string SingletonTypeName(const std::type_info& type, const char* declared);
}  // namespace MyLib::Utility::detail

/// Base of a behaviour with one shared instance: the one placed in a scene, found on first use. A subclass
/// that keeps only one live instance calls CheckInstance first in Wake; a subclass that overrides OnDestroy
/// calls this OnDestroy too, so that the next access searches again.
template <class T>
class SingletonBehaviour : public engine::Behaviour {
public:
    /// The live instance, looked up when none is held; empty with an error in the log when there is none.
    static T* Instance() {
        FindInstance();
        T* found = instance_.Get();
        if (!found) engine::Log::Error(FullTypeName() + " is nothing.");
        return found;
    }

    /// Whether a live instance exists; logs nothing.
    static bool ExistsInstance() {
        FindInstance();
        return static_cast<bool>(instance_);
    }

    void OnDestroy() override {
        if (instance_.Get() == static_cast<engine::Behaviour*>(this)) instance_.Reset();
    }

protected:
    /// Destroys this component (not its scene object) when another one is the instance; true then.
    bool CheckInstance() {
        if (static_cast<engine::Behaviour*>(Instance()) == static_cast<engine::Behaviour*>(this)) return false;
        engine::Destroy(this);
        return true;
    }

private:
    static void FindInstance() {
        if (!instance_) instance_.Reset(engine::FindObjectOfType<T>());
    }

    static std::string FullTypeName() {
        if constexpr (requires { T::kTypeName; }) {
            return MyLib::Utility::detail::SingletonTypeName(typeid(T), T::kTypeName);
        } else {
            return MyLib::Utility::detail::SingletonTypeName(typeid(T), nullptr);
        }
    }

    static inline engine::Ptr<T> instance_;
};

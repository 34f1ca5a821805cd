#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// A multicast event. Listeners are called in the order they were added; a listener may add or
/// remove listeners while the event runs (changes apply from the next invocation).
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Id Add(Listener fn) {
        Id id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& e : snapshot) (*e.fn)(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> listeners_;
    Id nextId_ = 1;
};

/// A listener set up in content: a target object and a method called by name, with an optional
/// fixed argument (used when the event carries no value).
struct BoundListener {
    Ptr<Object> target;
    std::string method;
    MethodArg argument;
    /// When true the event's own value is passed instead of the fixed argument.
    bool dynamic = false;
};

/// An event whose listeners come from content and from code; clearing removes only code-added ones.
template <class... Args>
class BindableEvent {
public:
    using Id = typename Event<Args...>::Id;
    using BindableEventTag = void;  // lets the type registry see content-bound listener lists

    Id AddListener(std::function<void(Args...)> fn) { return code_.Add(std::move(fn)); }
    /// Removes the listeners added by code; content-bound listeners stay.
    void RemoveAllListeners() { code_.Clear(); }

    std::vector<BoundListener>& Bound() { return bound_; }
    const std::vector<BoundListener>& Bound() const { return bound_; }

    void Invoke(Args... args) const {
        auto bound = bound_;
        for (auto& b : bound) {
            Object* target = b.target.Get();
            if (!target) continue;
            MethodArg arg = b.argument;
            if constexpr (sizeof...(Args) == 1) {
                if (b.dynamic) arg = ToArg(args...);
            }
            TypeRegistry::Instance().Invoke(*target, b.method, arg);
        }
        code_.Invoke(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    template <class A>
    static MethodArg ToArg(const A& a) {
        MethodArg m;
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, bool>) {
            m.kind = ArgKind::Bool;
            m.b = a;
        } else if constexpr (std::is_integral_v<D>) {
            m.kind = ArgKind::Int;
            m.i = a;
        } else if constexpr (std::is_floating_point_v<D>) {
            m.kind = ArgKind::Float;
            m.f = static_cast<float>(a);
        } else if constexpr (std::is_convertible_v<D, std::string>) {
            m.kind = ArgKind::String;
            m.s = a;
        } else if constexpr (std::is_convertible_v<D, Object*>) {
            m.kind = ArgKind::Object;
            m.object = a;
        }
        return m;
    }

    std::vector<BoundListener> bound_;
    Event<Args...> code_;
};

}  // namespace engine

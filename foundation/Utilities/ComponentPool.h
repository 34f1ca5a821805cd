#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <cstddef>
#include <deque>
#include <stdexcept>
#include <type_traits>

/// A generic pool of components whose subclass makes each new instance. Rented instances are activated,
/// returned ones deactivated and queued; the oldest returned one is rented first. Instances destroyed while
/// pooled are skipped, never handed out.
template <class T>
class ComponentPool {
    static_assert(std::is_base_of_v<engine::Component, T>);

public:
    virtual ~ComponentPool() = default;
    ComponentPool() = default;
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    /// Pooled instances waiting to be rented (destroyed ones are not counted).
    int Count() const {
        int n = 0;
        for (const auto& p : pool_) n += Usable(p) ? 1 : 0;
        return n;
    }

    /// A pooled instance, or a new one when none is left. Throws std::logic_error when the subclass makes none.
    T* Rent() {
        while (!pool_.empty()) {
            engine::Ptr<T> next = pool_.front();
            pool_.pop_front();
            if (!Usable(next)) continue;
            OnBeforeRent(*next);
            return next.Get();
        }
        T* created = CreateInstance();
        if (!created) throw std::logic_error("ComponentPool.Rent: CreateInstance made no instance");
        OnBeforeRent(*created);
        return created;
    }

    /// Throws std::invalid_argument for a null instance and std::logic_error for one already in the pool, so a
    /// double return cannot hand one instance to two renters.
    void Return(T* instance) {
        if (!instance) throw std::invalid_argument("ComponentPool.Return: the instance is null");
        for (const auto& p : pool_) {
            if (p.Get() == instance) throw std::logic_error("ComponentPool.Return: the instance is already pooled");
        }
        OnBeforeReturn(*instance);
        pool_.emplace_back(instance);
    }

    /// Makes instances until count are pooled (the pool keeps what it has beyond that). Counted up front: an
    /// instance made under a parent on its way out would never raise the count.
    void PreLoad(int count) {
        for (int missing = count - Count(); missing > 0; --missing) {
            T* created = CreateInstance();
            if (!created) throw std::logic_error("ComponentPool.PreLoad: CreateInstance made no instance");
            OnBeforeReturn(*created);
            pool_.emplace_back(created);
        }
    }

    /// Destroys every pooled instance (rented ones are left to their renters).
    void Clear() {
        std::deque<engine::Ptr<T>> pooled;
        pooled.swap(pool_);
        for (auto& p : pooled) {
            if (p) OnClear(*p);
        }
    }

protected:
    virtual T* CreateInstance() = 0;
    virtual void OnBeforeRent(T& instance) { instance.GetSceneObject()->SetActive(true); }
    virtual void OnBeforeReturn(T& instance) { instance.GetSceneObject()->SetActive(false); }
    virtual void OnClear(T& instance) { engine::Destroy(instance.GetSceneObject()); }

private:
    static bool Usable(const engine::Ptr<T>& p) {
        if (!p) return false;
        for (const engine::SceneObject* o = p->GetSceneObject(); o; o = o->Parent()) {
            if (o->IsDestroying()) return false;
        }
        return !p->IsDestroying();
    }

    std::deque<engine::Ptr<T>> pool_;
};

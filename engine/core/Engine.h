#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/FrameOrder.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class Object;
class Behaviour;

/// Services are per-engine state of higher modules (task scheduler, physics world, ...). A service that hooks
/// into the frame takes its engine in its constructor (`T(Engine&)`); a plain one is default-constructed.
class EngineService {
public:
    virtual ~EngineService() = default;
};

/// The engine: scenes, clocks and the frame loop. One engine is current at a time: a new engine becomes current,
/// and engines end in the reverse order of their start (last in, first out), each while it is current and
/// outside its own frame; ending one otherwise stops the program with a message. While an engine runs a frame
/// or makes a service, it is current, and the one current before is again afterwards.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine; throws std::logic_error when there is none.
    static Engine& Current();
    static Engine* CurrentIfAny();

    SceneManager& Scenes() { return scenes_; }

    /// Runs one frame with the given unscaled delta (the test clock), or with the wall clock when negative.
    void Frame(float unscaledDelta = -1.f);

    using HookId = int;
    /// Within one hook, lower order runs first; equal orders run in registration order.
    HookId AddHook(FrameHook hook, int order, std::function<void()> fn);
    /// At one of the named places of the frame (engine/core/FrameOrder.h).
    HookId AddHook(FramePoint point, std::function<void()> fn) {
        return AddHook(point.hook, point.order, std::move(fn));
    }
    void RemoveHook(HookId id);

    /// A service is found by its type's slot, a small number given once per type, so reaching one costs an index.
    /// It is made on first use, with this engine current while it is made.
    template <class T>
    T& Service() {
        const size_t slot = ServiceSlot<T>();
        if (slot < services_.size() && services_[slot]) return static_cast<T&>(*services_[slot]);
        std::unique_ptr<T> owned;
        {
            CurrentScope scope(*this);
            if constexpr (std::is_constructible_v<T, Engine&>) {
                owned = std::make_unique<T>(*this);
            } else {
                owned = std::make_unique<T>();
            }
        }
        T& ref = *owned;
        if (slot >= services_.size()) services_.resize(slot + 1);
        services_[slot] = std::move(owned);
        serviceOrder_.push_back(slot);
        return ref;
    }
    template <class T>
    T* ServiceIfAny() {
        const size_t slot = ServiceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
    }

    // Clocks.
    struct Clock {
        double time = 0;  // scaled
        double unscaledTime = 0;
        double realtime = 0;
        double fixedTime = 0;
        double fixedUnscaledTime = 0;
        float delta = 0;
        float unscaledDelta = 0;
        float smoothDelta = 0;
        float fixedDelta = 0.02f;
        float timeScale = 1.f;
        float maximumDelta = 1.f / 3.f;
        int64_t frameCount = 0;
        int64_t physicsSteps = 0;
        bool inPhysics = false;
    };
    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }

    /// Bumped on every pose, parent, activation or layer change of this engine's objects (Transform's stamp).
    uint64_t SceneChangeStamp() const { return sceneChangeStamp_; }
    void BumpSceneChangeStamp() { ++sceneChangeStamp_; }

    // Application.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void TargetFrameRate(int fps) { targetFrameRate_ = fps; }
    /// Raises OnApplicationPause on every live behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Object lifetime (used by Destroy and the hierarchy).
    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);
    /// Frees at once, or once the current walk ends.
    void Dispose(std::unique_ptr<Object> object);
    void MarkBehavioursDirty() { behavioursDirty_ = true; }
    void QueueStart(Behaviour* behaviour);
    void FlushDestroys();

    /// Keeps freed memory alive while something walks raw pointers; nestable.
    class WalkGuard {
    public:
        explicit WalkGuard(Engine& e) : e_(e) { ++e_.walkDepth_; }
        ~WalkGuard();
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        Engine& e_;
    };

    /// Every live behaviour of all scenes, in hierarchy order (the keep-across-loads scene first).
    void ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn);
    /// Shuts every scene down (OnDisable, OnDestroy) before the services go.
    void Shutdown();

private:
    /// Makes an engine current for a scope (a frame, a shutdown, the making of a service).
    class CurrentScope {
    public:
        explicit CurrentScope(Engine& engine);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        Engine& engine_;
        Engine* saved_;
    };

    static size_t NextServiceSlot();
    void DestroyServices();
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }

    void RunHook(FrameHook hook);
    void RebuildBehaviourList();
    template <class Fn>
    void WalkBehaviours(Fn&& fn);
    void RunStarts();
    void AdvanceClocks(float unscaledDelta);

    SceneManager scenes_;
    Clock clock_;
    struct Hook {
        HookId id;
        FrameHook hook;
        int order;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    bool hooksSorted_ = true;
    HookId nextHook_ = 1;
    std::vector<std::unique_ptr<EngineService>> services_;  // by slot
    std::vector<size_t> serviceOrder_;
    std::vector<Object*> pendingDestroy_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ptr<Behaviour>> pendingStarts_;
    bool behavioursDirty_ = true;
    int walkDepth_ = 0;
    int targetFrameRate_ = -1;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    std::chrono::steady_clock::time_point lastWall_;
    std::chrono::steady_clock::time_point startWall_;
    bool wallStarted_ = false;
    Engine* previous_ = nullptr;
    uint64_t sceneChangeStamp_ = 0;
    int scopes_ = 0;  // frames, shutdowns and service makings under way
};

/// Finds the first live instance of T across loaded scenes, in hierarchy order.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    Engine::Current().Scenes().ForEachRoot([&](SceneObject& root) {
        if (!found) found = root.GetComponentInChildren<T>(includeInactive);
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    Engine::Current().Scenes().ForEachRoot([&](SceneObject& root) {
        for (auto* t : root.GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    });
    return out;
}

}  // namespace engine

/*
 * Runs the frame loop: clocks advance, pending starts run, physics steps catch up, then updates,
 * late updates, render hooks and queued destroys follow. Hooks and behaviour callbacks may create
 * or destroy objects along the way, so behaviour walks go over snapshots, and a WalkGuard parks
 * destroyed objects in graveyard_ until the outermost guard ends. A destroyed object is recognised
 * by the null object pointer in its control block, cleared before its memory goes. Engines form a
 * stack through g_current and previous_, and CurrentScope swaps one in for a while.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : previous_(g_current) { g_current = this; }

Engine::~Engine() {
    // Another engine would be left current (or the one before this would come back) while pointing at freed
    // memory: there is no sound way on, so the program stops here with the reason.
    if (g_current != this || scopes_ > 0) {
        std::fprintf(stderr, "%s\n",
                     g_current != this
                         ? "An engine ended while it was not the current one: engines end in the reverse order of "
                           "their start (last in, first out)."
                         : "An engine ended inside its own frame, shutdown or service making.");
        std::abort();
    }
    // Scenes go first so that OnDisable and OnDestroy can still reach services. g_current is put
    // back last, so Current() still answers with this engine inside service destructors.
    Shutdown();
    DestroyServices();
    graveyard_.clear();
    g_current = previous_;
}

void Engine::DestroyServices() {
    // Services go in reverse order of creation: later ones may use earlier ones. A service is still found in its
    // slot while its destructor runs, so what runs then reaches it rather than making a new one; one made during
    // the teardown all the same goes too.
    while (!serviceOrder_.empty()) {
        const size_t slot = serviceOrder_.back();
        serviceOrder_.pop_back();
        // Deleted by hand because unique_ptr::reset() would null the slot before the destructor
        // runs. The slot is indexed afresh for release(), since a service made meanwhile may have
        // resized the vector.
        delete services_[slot].get();
        (void)services_[slot].release();
    }
}

Engine::CurrentScope::CurrentScope(Engine& engine) : engine_(engine), saved_(g_current) {
    ++engine_.scopes_;
    g_current = &engine_;
}

Engine::CurrentScope::~CurrentScope() {
    --engine_.scopes_;
    g_current = saved_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("No engine is current: make an engine::Engine before using engine objects");
    return *g_current;
}

Engine* Engine::CurrentIfAny() { return g_current; }

size_t Engine::NextServiceSlot() {
    // Slots are shared by all engines in the process, so one engine's services_ can hold null gaps
    // for types that only another engine has used.
    static std::atomic<size_t> next{0};
    return next++;
}

Engine::WalkGuard::~WalkGuard() {
    if (--e_.walkDepth_ == 0) e_.graveyard_.clear();
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before any callback runs, so a nested call, or the destructor's call after an explicit
    // shutdown, returns at once.
    shutDown_ = true;
    CurrentScope scope(*this);
    {
        WalkGuard guard(*this);
        scenes_.UnloadAll();
        if (Scene* keep = scenes_.KeepSceneIfAny()) {
            while (keep->RootCount() > 0) DestroyNow(keep->Root(keep->RootCount() - 1));
        }
        pendingDestroy_.clear();
    }
    behaviours_.clear();
    pendingStarts_.clear();
}

Engine::HookId Engine::AddHook(FrameHook hook, int order, std::function<void()> fn) {
    HookId id = nextHook_++;
    hooks_.push_back(Hook{id, hook, order, std::move(fn)});
    hooksSorted_ = false;
    return id;
}

void Engine::RemoveHook(HookId id) {
    for (auto& h : hooks_) {
        // The entry is only emptied, not erased, because RunHook may be looping over hooks_ right
        // now. It is erased when a later AddHook causes the next sort.
        if (h.id == id) h.fn = nullptr;
    }
}

void Engine::RunHook(FrameHook hook) {
    if (!hooksSorted_) {
        hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.fn; }), hooks_.end());
        std::stable_sort(hooks_.begin(), hooks_.end(), [](const Hook& a, const Hook& b) {
            if (a.hook != b.hook) return a.hook < b.hook;
            return a.order < b.order;
        });
        hooksSorted_ = true;
    }
    // Index loop over a stable copy of the ids: hooks may add or remove hooks.
    std::vector<HookId> ids;
    // A hook added during the run waits for the next one, since its id is not in this list. A hook
    // removed before its turn is skipped, since its fn is empty by then.
    for (auto& h : hooks_) {
        if (h.hook == hook && h.fn) ids.push_back(h.id);
    }
    for (HookId id : ids) {
        for (auto& h : hooks_) {
            if (h.id == id) {
                if (h.fn) {
                    auto fn = h.fn;  // the hook may remove itself
                    fn();
                }
                // Leaves without touching h again: the call may have added a hook and reallocated
                // hooks_.
                break;
            }
        }
    }
}

void Engine::QueueStart(Behaviour* behaviour) {
    if (behaviour->startQueued_ || behaviour->started_) return;
    behaviour->startQueued_ = true;
    pendingStarts_.emplace_back(behaviour);
}

void Engine::RunStarts() {
    WalkGuard guard(*this);
    // Starts may enable more behaviours; those start in this pass too.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i].Get();
        if (!b) continue;
        // Cleared even when the behaviour is skipped as inactive below, so that QueueStart accepts
        // it again later.
        b->startQueued_ = false;
        if (b->started_ || !b->IsActiveAndEnabled()) continue;
        // Set before the call, so a QueueStart from inside Start() does nothing.
        b->started_ = true;
        b->Start();
    }
    pendingStarts_.clear();
}

void Engine::RebuildBehaviourList() {
    behaviours_.clear();
    auto visit = [&](SceneObject& root) {
        root.VisitSubtree([&](SceneObject& o) {
            if (!o.ActiveInHierarchy()) return false;
            for (auto& c : o.Components()) {
                // Disabled behaviours on active objects are listed too; the walks filter them out
                // through live_.
                if (auto* b = c->AsBehaviour()) behaviours_.push_back(b);
            }
            return true;
        });
    };
    if (Scene* keep = scenes_.KeepSceneIfAny()) {
        for (SceneObject* r : keep->RootObjects()) visit(*r);
    }
    for (Scene* s : scenes_.LoadedScenes()) {
        for (SceneObject* r : s->RootObjects()) visit(*r);
    }
    behavioursDirty_ = false;
}

template <class Fn>
void Engine::WalkBehaviours(Fn&& fn) {
    if (behavioursDirty_) RebuildBehaviourList();
    WalkGuard guard(*this);
    // A callback can cause behaviours_ to be rebuilt, so the loop needs its own copy. Flags are
    // checked at each turn: a behaviour disabled earlier in the same walk is skipped, and one
    // created during it is not visited.
    std::vector<Behaviour*> snapshot = behaviours_;
    for (Behaviour* b : snapshot) {
        // Memory of anything destroyed during the walk is kept until the guard ends.
        if (!b->Control()->object || !b->live_ || !b->started_) continue;
        fn(*b);
    }
}

void Engine::ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn) {
    if (behavioursDirty_) RebuildBehaviourList();
    WalkGuard guard(*this);
    std::vector<Behaviour*> snapshot = behaviours_;
    for (Behaviour* b : snapshot) {
        // Unlike WalkBehaviours this does not ask for started_, so application events also reach
        // behaviours whose Start() is still pending.
        if (b->Control()->object && b->live_) fn(*b);
    }
}

void Engine::SendApplicationPause(bool paused) {
    ForEachLiveBehaviour([&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachLiveBehaviour([&](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
    ForEachLiveBehaviour([&](Behaviour& b) { b.OnApplicationQuit(); });
}

void Engine::AdvanceClocks(float unscaledDelta) {
    auto now = std::chrono::steady_clock::now();
    if (!wallStarted_) {
        wallStarted_ = true;
        // The first frame on the wall clock therefore has a delta of 0.
        startWall_ = lastWall_ = now;
    }
    if (unscaledDelta < 0) {
        unscaledDelta = std::chrono::duration<float>(now - lastWall_).count();
        clock_.realtime = std::chrono::duration<double>(now - startWall_).count();
    } else {
        clock_.realtime += unscaledDelta;
    }
    lastWall_ = now;
    // The cap comes after realtime was advanced, so realtime keeps the full length. With the
    // default maximum, a given delta of 0.5 adds 0.5 to realtime but only about 0.333 to
    // unscaledTime.
    unscaledDelta = std::min(unscaledDelta, clock_.maximumDelta);
    clock_.unscaledDelta = unscaledDelta;
    clock_.delta = unscaledDelta * clock_.timeScale;
    // The first frame seeds the average. After that, a smoothed 0.02 followed by a delta of 0.07
    // gives 0.016 + 0.014 = 0.03.
    clock_.smoothDelta = clock_.frameCount == 0 ? clock_.delta : clock_.smoothDelta * 0.8f + clock_.delta * 0.2f;
    clock_.time += clock_.delta;
    clock_.unscaledTime += unscaledDelta;
    ++clock_.frameCount;
}

void Engine::Frame(float unscaledDelta) {
    CurrentScope scope(*this);

    AdvanceClocks(unscaledDelta);
    RunHook(FrameHook::Input);
    RunHook(FrameHook::Loads);
    RunStarts();

    // Physics steps catch up with the scaled clock, at most a maximum frame time's worth per frame: after a
    // slow frame (or under a large time scale) the rest is dropped rather than run, so no frame spirals.
    const double step = clock_.fixedDelta;
    // With the defaults, 0.3333 / 0.02 is about 16.7, so at most 17 steps run. Subtracting 1e-6
    // stops float noise from adding a step: 0.1f / 0.02f is slightly above 5 and must stay 5. The
    // 1e6 bound keeps the cast in range for a tiny step, and a step of zero or less turns physics
    // off.
    const int64_t maxSteps =
        step > 0
            ? std::max<int64_t>(1, static_cast<int64_t>(std::min(1e6, std::ceil(clock_.maximumDelta / step - 1e-6))))
            : 0;
    if (step > 0 && clock_.fixedTime + step * static_cast<double>(maxSteps) < clock_.time) {
        // At time scale 3, a capped frame adds 1 s, or 50 steps of 0.02. With 17 allowed,
        // fixedTime skips 33 and the loop below runs the rest.
        const double behind = std::floor((clock_.time - clock_.fixedTime) / step) - static_cast<double>(maxSteps);
        clock_.fixedTime += behind * step;
        clock_.fixedUnscaledTime += behind * step;
    }
    // The 1e-9 tolerance keeps a step that ends exactly at the current time from slipping to the
    // next frame through rounding.
    for (int64_t n = 0; n < maxSteps && clock_.fixedTime + step <= clock_.time + 1e-9; ++n) {
        clock_.inPhysics = true;
        clock_.fixedTime += step;
        clock_.fixedUnscaledTime += step;
        ++clock_.physicsSteps;
        WalkBehaviours([](Behaviour& b) { b.PhysicsStep(); });
        RunHook(FrameHook::PhysicsPhase);
        RunHook(FrameHook::PhysicsSimulate);
        RunHook(FrameHook::PhysicsCallbacks);
        clock_.inPhysics = false;
        RunStarts();
    }

    // Behaviours queued for start from here on get no Update or LateUpdate this frame, because
    // RunStarts is not called again before the next one.
    WalkBehaviours([](Behaviour& b) { b.Update(); });
    RunHook(FrameHook::AfterUpdate);
    RunHook(FrameHook::Animate);
    WalkBehaviours([](Behaviour& b) { b.LateUpdate(); });
    RunHook(FrameHook::AfterLateUpdate);
    RunHook(FrameHook::Render);
    RunHook(FrameHook::EndOfFrame);
    FlushDestroys();
    RunHook(FrameHook::AfterDestroyFlush);
}

void Engine::QueueDestroy(Object* object) {
    // An object already marked is not queued twice.
    if (!object || object->IsDestroying()) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("A transform cannot be destroyed; destroy its scene object instead.");
        return;
    }
    object->MarkDestroying();
    pendingDestroy_.emplace_back(object);
    // Keep a handle: the object may be destroyed at once before the flush.
}

void Engine::FlushDestroys() {
    // Destroy callbacks may queue further objects; looping until the queue is empty handles those
    // in the same flush.
    while (!pendingDestroy_.empty()) {
        std::vector<Object*> batch;
        batch.swap(pendingDestroy_);
        std::vector<Ptr<Object>> handles(batch.begin(), batch.end());
        for (auto& h : handles) {
            if (h) DestroyNow(h.Get());
        }
    }
}

void Engine::Dispose(std::unique_ptr<Object> object) {
    if (!object) return;
    // Handles read null before the destructor runs, whether the memory is freed now or parked.
    object->Control()->object = nullptr;
    if (walkDepth_ > 0) {
        graveyard_.push_back(std::move(object));
    } else {
        object.reset();
    }
}

namespace {

// Dispose clears only the object it is given, so the whole subtree is cleared first. Otherwise a
// destructor could still reach a node or component about to be freed through a handle.
void ClearHandles(SceneObject& o) {
    o.VisitSubtree([](SceneObject& n) {
        n.Control()->object = nullptr;
        for (auto& c : n.Components()) c->Control()->object = nullptr;
        return true;
    });
}

}  // namespace

void Engine::DestroyNow(Object* object) {
    if (!object || !object->Control()->object) return;
    // Callbacks below may destroy the same object again; the guard keeps the raw pointers readable
    // until this call returns.
    WalkGuard guard(*this);
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        Ptr<SceneObject> handle(so);
        so->MarkDestroying();
        std::vector<Ptr<SceneObject>> nodes;
        so->VisitSubtree([&](SceneObject& n) {
            n.MarkDestroying();
            nodes.emplace_back(&n);
            return true;
        });
        // A separate pass, so the whole subtree is synced before the first OnDestroy. The handles
        // are tested because a callback may already have destroyed some nodes.
        for (auto& n : nodes) {
            if (n) n->SyncBehaviours();  // OnDisable
        }
        for (auto& n : nodes) {
            if (!n) continue;
            std::vector<Ptr<Behaviour>> bs;
            for (auto& c : n->Components()) {
                if (auto* b = c->AsBehaviour()) bs.emplace_back(b);
            }
            for (auto& b : bs) {
                if (b && !b->destroyed_) {
                    // Set before the callback so a nested destroy cannot deliver OnDestroy twice.
                    // A behaviour that was never woken gets none.
                    b->destroyed_ = true;
                    if (b->woken_) b->OnDestroy();
                }
            }
        }
        // Null when a callback already destroyed this object; the nested call has then done the
        // detaching.
        if (!handle) return;
        std::unique_ptr<SceneObject> owned = so->DetachFromOwner();
        MarkBehavioursDirty();
        if (owned) {
            ClearHandles(*owned);
            Dispose(std::move(owned));
        }
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A transform cannot be destroyed; destroy its scene object instead.");
            return;
        }
        SceneObject* owner = c->GetSceneObject();
        Ptr<Component> handle(c);
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            if (b->live_) {
                // Cleared first so that a nested destroy from OnDisable does not raise it again.
                b->live_ = false;
                ++b->deactivations_;
                b->OnDisable();
            }
            if (handle && !b->destroyed_) {
                b->destroyed_ = true;
                if (b->woken_) b->OnDestroy();
            }
        }
        if (!handle || !owner) return;
        auto& list = owner->components_;
        // Looked up only after the callbacks, which may have changed the owner's list.
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            // Taken out before the erase, so the component outlives its list entry and Dispose
            // decides when to free it.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            MarkBehavioursDirty();
            Dispose(std::move(owned));
        }
        return;
    }
    Log::Warning("Destroy of an object that is neither a scene object nor a component: " + object->Name());
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;
namespace detail {
struct ColliderSlot;
}  // namespace detail

/// The physics world of one engine: steps in the physics phase, then calls contact and trigger callbacks.
/// Reached through Physics for queries; tests and benchmarks drive it directly.
class PhysicsWorld final : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current() { return Engine::Current().Service<PhysicsWorld>(); }

    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void QueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

    /// Unit direction; maxDistance may be infinite.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, uint32_t mask,
                                      QueryTriggerInteraction qti);
    /// Appends to out, nearest first.
    void RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, uint32_t mask,
                    QueryTriggerInteraction qti, std::vector<RaycastHit>& out);
    int RaycastNonAlloc(const Vector3& origin, const Vector3& dir, std::span<RaycastHit> results, float maxDistance,
                        uint32_t mask, QueryTriggerInteraction qti);
    bool CheckSphere(const Vector3& center, float radius, uint32_t mask, QueryTriggerInteraction qti);
    void OverlapSphere(const Vector3& center, float radius, uint32_t mask, QueryTriggerInteraction qti,
                       std::vector<Collider*>& out);
    void SphereCastAll(const Vector3& origin, float radius, const Vector3& dir, float maxDistance, uint32_t mask,
                       QueryTriggerInteraction qti, std::vector<RaycastHit>& out);

    /// Grows whenever a collider of the masked layers is added, removed, moved, reshaped, enabled, disabled, or
    /// changes layer or trigger flag: queries of those layers answer as before while it stays the same.
    uint64_t ChangeStamp(uint32_t mask);

    /// Brings every collider and body in line with its transform, object state and settings.
    void SyncTransforms();
    /// One step of the simulation; collects the touching pairs for DispatchCallbacks.
    void Simulate(float step);
    /// Calls the enter / stay / exit callbacks of the last step.
    void DispatchCallbacks();

    /// Pairs in Bullet's broadphase cache (pairs of static colliders must never appear).
    int BroadphasePairCount() const;
    /// Contact manifolds of the last step that hold points (pairs touching or about to).
    int TouchingManifolds() const;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    /// A collider or body setting changed: the next query or step syncs.
    void MarkDirty() { dirty_ = true; }

    struct Impl;

private:
    friend class Collider;
    friend struct ReferenceQueries;
    /// The collider's attached body, kept by the world while its parents and the world's bodies stay the same.
    Rigidbody* AttachedBody(const detail::ColliderSlot& slot) const;

    std::unique_ptr<Impl> impl_;
    Engine* engine_ = nullptr;
    Engine::HookId simulateHook_ = 0;
    Engine::HookId callbacksHook_ = 0;
    bool queriesHitTriggers_ = true;
    bool dirty_ = true;
};

}  // namespace engine

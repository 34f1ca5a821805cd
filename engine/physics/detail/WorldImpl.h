#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BroadphaseQuery.h"
#include "engine/physics/detail/Contacts.h"
#include "engine/physics/detail/Slots.h"

namespace engine {

namespace detail {
/// Changes whenever the transform or an ancestor changes pose or parent.
uint64_t ChainStamp(const Transform& t);
}  // namespace detail

/// Bullet's world and the slots of the engine's colliders and bodies, kept in line with their components.
struct PhysicsWorld::Impl final : btOverlapFilterCallback {
    using BodySlot = detail::BodySlot;
    using ColliderSlot = detail::ColliderSlot;
    using Entry = detail::Entry;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    uint64_t bodyTopology = 1;
    uint64_t syncedStamp = ~0ull;
    int addedSinceOptimize = 0;
    std::array<uint32_t, Layers::kCount> syncedMatrix{};
    /// Per layer, bumped whenever what a query could see of that layer's colliders changed.
    std::array<uint64_t, Layers::kCount> layerChanges{};
    std::vector<detail::QueryHit> scratch;
    detail::BroadphaseQuery queries{broadphase};
    detail::Contacts contacts;

    Impl();
    ~Impl() override;

    // Which pairs Bullet tracks at all: static colliders never pair with each other.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    void AddToWorld(Entry& e);
    void RemoveFromWorld(Entry& e);
    /// Bullet's shape for the collider's world shape.
    void BuildBulletShape(ColliderSlot& s);

    /// Brings every slot in line with its component, its object and its transform.
    void FullSync();
    void SyncCollider(ColliderSlot& s);
    /// The collider's attached body as its last sync found it, while its parents and the world's bodies are still
    /// those of that sync; otherwise found again (without touching the slot, which its next sync updates).
    Rigidbody* AttachedBody(const ColliderSlot& s) const;
    static btTransform BodyPose(const Rigidbody& rb);
    void UpdateLocal(ColliderSlot& s, BodySlot& b);
    /// Takes the collider out of whatever entry holds it.
    void Detach(ColliderSlot& s);
    void SyncBody(BodySlot& b);
    void Rebuild(BodySlot& b);
    /// Syncs when something was marked dirty or any transform, activation or layer changed.
    void SyncIfNeeded(bool& dirty);
};

}  // namespace engine

#pragma once

// Bookkeeping between the engine's components and Bullet's objects; only the physics sources include this.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Geometry.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace engine::detail {

struct BodySlot;
struct ColliderSlot;

enum class Placement { None, Own, Body };

/// One collision object in Bullet's world: a static or trigger collider alone, or a rigid body with the solid
/// colliders it carries (as children of a compound shape, child index = position in colliders).
struct Entry {
    std::unique_ptr<btCollisionObject> object;
    std::vector<ColliderSlot*> colliders;
    BodySlot* body = nullptr;
    const Rigidbody* attached = nullptr;
    int layer = 0;
    bool trigger = false;
    bool hasBody = false;
    /// Carries a body that is not kinematic.
    bool dynamic = false;
    bool inWorld = false;
};

/// Bullet keeps pointers into these arrays.
struct MeshStore {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

/// The collider settings the shapes were built from.
struct LocalKey {
    Vector3 center, size;
    float radius = 0, height = 0;
    int direction = 0;
    unsigned meshVersion = 0;
    bool operator==(const LocalKey&) const = default;
};

/// The dimensions a Bullet shape was built with.
struct ShapeKey {
    WorldShape::Kind kind = WorldShape::Kind::Box;
    Vector3 half;
    float radius = 0;
    float segmentHalf = 0;
    int axis = 1;
    unsigned meshVersion = 0;
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderSlot {
    Collider* collider = nullptr;
    WorldShape::Kind kind = WorldShape::Kind::Box;
    size_t index = 0;
    WorldShape shape;
    btTransform pose = btTransform::getIdentity();
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<MeshStore> mesh;
    ShapeKey shapeKey;
    LocalKey localKey;
    bool built = false;
    uint64_t chainStamp = 0;
    uint64_t parentStamp = 0;
    uint64_t bodyTopology = 0;
    Rigidbody* body = nullptr;

    Placement placement = Placement::None;
    std::unique_ptr<Entry> own;
    BodySlot* inBody = nullptr;
    btTransform local = btTransform::getIdentity();

    bool live = false;
    bool trigger = false;
    int layer = 0;
};

struct BodySlot {
    Rigidbody* rb = nullptr;
    size_t index = 0;
    Entry entry;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> standIn;
    /// Where the Bullet body sits relative to the transform (the lone collider's place, or identity).
    btTransform offset = btTransform::getIdentity();
    std::vector<ColliderSlot*> members;
    bool rebuild = true;
    bool live = false;
    uint64_t chainStamp = 0;
    bool kinematic = false;
    bool gravity = true;
    float mass = 1;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    int layer = 0;
    bool moving = false;
    btTransform target = btTransform::getIdentity();
};

/// Whether a query with this mask and trigger setting sees the collider.
inline bool Accepts(const ColliderSlot& s, uint32_t mask, bool triggers) {
    return s.live && ((mask >> static_cast<unsigned>(s.layer)) & 1u) && (!s.trigger || triggers);
}

/// The entry a Bullet object stands for.
inline Entry* EntryOf(const btCollisionObject* o) { return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr; }

/// The collider behind the child index Bullet reports for an entry.
inline ColliderSlot* Child(const Entry* e, int index) {
    if (!e || e->colliders.empty()) return nullptr;
    if (!e->body || e->colliders.size() == 1) return e->colliders[0];
    return index >= 0 && index < static_cast<int>(e->colliders.size()) ? e->colliders[index] : nullptr;
}

}  // namespace engine::detail

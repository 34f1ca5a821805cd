/*
 * Keeps Bullet's world in line with the engine's colliders and rigid bodies by comparing stamps
 * and keys saved in each slot with fresh ones. A full sync refreshes which bodies are live, then
 * the colliders, then the bodies. Colliders choose between an entry of their own and membership in
 * a body, and a membership change marks that body for rebuilding, which the body pass then carries
 * out. Entries link the two sides: Bullet's user pointers lead back to them, and the pair filter
 * decides from their fields alone plus the layer matrix. An object has to leave the world before
 * it or its shape is freed.
 */
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine {

using detail::BodySlot;
using detail::Bt;
using detail::ColliderSlot;
using detail::Entry;
using detail::EntryOf;
using detail::Placement;
using detail::WorldShape;

namespace {

/// One walk up the hierarchy: `pose` changes whenever this transform or an ancestor changes pose or parent,
/// `parents` only when the chain of parents changes.
struct Stamps {
    uint64_t pose = 1469598103934665603ull;
    uint64_t parents = 1469598103934665603ull;
};

// Walks from the transform to the root, mixing each step with an xor and a multiply, so the order
// of the ancestors counts as well as their values.
Stamps ChainStamps(const Transform& t) {
    Stamps s;
    for (const Transform* p = &t; p; p = p->Parent()) {
        s.parents = (s.parents ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
        s.pose = (s.pose ^ p->Version()) * 1099511628211ull;
    }
    // Folding the parents in makes a reparenting change the pose stamp too, even when the new
    // parent happens to have the same version number as the old one.
    s.pose ^= s.parents;
    return s;
}

// The kind must match the collider's real type, because the casts are unchecked. Fields a kind
// does not use keep their defaults, so they never make two keys of that kind differ.
detail::LocalKey KeyOf(const Collider& c, WorldShape::Kind kind) {
    detail::LocalKey k;
    switch (kind) {
        case WorldShape::Kind::Box: {
            auto& b = static_cast<const BoxCollider&>(c);
            k.center = b.Center();
            k.size = b.Size();
            break;
        }
        case WorldShape::Kind::Sphere: {
            auto& sp = static_cast<const SphereCollider&>(c);
            k.center = sp.Center();
            k.radius = sp.Radius();
            break;
        }
        case WorldShape::Kind::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            k.center = cap.Center();
            k.radius = cap.Radius();
            k.height = cap.Height();
            k.direction = cap.Direction();
            break;
        }
        case WorldShape::Kind::Mesh:
            k.meshVersion = static_cast<const MeshCollider&>(c).MeshVersion();
            break;
    }
    return k;
}

// Unlike LocalKey, this is taken from the world shape, so a change of scale shows up here although
// the component's own settings stayed the same.
detail::ShapeKey ShapeKeyOf(const WorldShape& s, const Collider& c) {
    detail::ShapeKey k;
    k.kind = s.kind;
    switch (s.kind) {
        case WorldShape::Kind::Box:
            k.half = s.halfExtents;
            break;
        case WorldShape::Kind::Sphere:
            k.radius = s.radius;
            break;
        case WorldShape::Kind::Capsule:
            k.radius = s.radius;
            // Half the distance between the cap centres: ends 2 apart give 1. The caps themselves
            // are covered by the radius.
            k.segmentHalf = Vector3::Distance(s.a, s.b) * 0.5f;
            k.axis = static_cast<const CapsuleCollider&>(c).Direction();
            break;
        case WorldShape::Kind::Mesh:
            k.half = s.halfExtents;  // the lossy scale baked into the vertices
            k.meshVersion = static_cast<const MeshCollider&>(c).MeshVersion();
            break;
    }
    return k;
}

}  // namespace

uint64_t detail::ChainStamp(const Transform& t) { return ChainStamps(t).pose; }

namespace {

Rigidbody* FindAttachedBody(const Collider& c) {
    SceneObject* o = c.GetSceneObject();
    return o ? o->GetComponentInParent<Rigidbody>(true) : nullptr;
}

}  // namespace

Rigidbody* PhysicsWorld::Impl::AttachedBody(const ColliderSlot& s) const {
    const Collider& c = *s.collider;
    SceneObject* o = c.GetSceneObject();
    if (!o) return nullptr;
    // The cached body holds only for the parent chain and the set of bodies it was found with. The
    // parents stamp is used rather than the pose stamp, so plain movement does not force a new
    // search.
    if (!s.built || s.bodyTopology != bodyTopology || ChainStamps(o->GetTransform()).parents != s.parentStamp)
        return FindAttachedBody(c);
    // A body that is being destroyed is no longer found, though it leaves the world only when it is gone.
    if (s.body && s.body->IsDestroying()) return FindAttachedBody(c);
    return s.body;
}

PhysicsWorld::Impl::Impl() {
    // With this callback set, Bullet asks needBroadphaseCollision instead of doing its own group
    // and mask test.
    world.getPairCache()->setOverlapFilterCallback(this);
    world.setGravity(btVector3(0, -9.81f, 0));
    for (int i = 0; i < Layers::kCount; ++i) syncedMatrix[i] = Layers::CollisionMask(i);
}

// The slots are declared after the world and are therefore destroyed before it. Taking the objects
// out first keeps the world from holding pointers to freed objects when its own destructor runs.
PhysicsWorld::Impl::~Impl() {
    for (auto& b : bodies) RemoveFromWorld(b->entry);
    for (auto& c : colliders) {
        if (c->own) RemoveFromWorld(*c->own);
    }
}

// A solid pair needs a dynamic body on one side, while a trigger pair is content with any body. A
// kinematic body against a static wall is thus not tracked, but the same body against a static
// trigger is.
bool PhysicsWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const Entry* a = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Entry* b = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a->colliders.empty() || b->colliders.empty()) return false;
    // Keeps a body from pairing with the triggers attached to it. The null check matters: two
    // colliders without a body both have null here and must not count as belonging together.
    if (a->attached && a->attached == b->attached) return false;
    if (!Layers::Collide(a->layer, b->layer)) return false;
    if (a->trigger || b->trigger) return a->hasBody || b->hasBody;
    return a->dynamic || b->dynamic;
}

void PhysicsWorld::Impl::AddToWorld(Entry& e) {
    if (e.inWorld) return;
    // One bit per layer, so layer 3 gives group 8. The mask of -1 leaves every bit set, as pairs
    // are decided by the filter callback.
    int group = static_cast<int>(1u << static_cast<unsigned>(e.layer));
    // A rigid body has to go through addRigidBody, which also enters it in the list Bullet
    // simulates and applies the world's gravity to it. Removal makes the same distinction.
    if (auto* rb = btRigidBody::upcast(e.object.get())) {
        world.addRigidBody(rb, group, -1);
    } else {
        world.addCollisionObject(e.object.get(), group, -1);
    }
    e.inWorld = true;
    ++addedSinceOptimize;
}

// Does nothing for an entry that is already out, so callers need not check. The object stays alive
// and can be added again.
void PhysicsWorld::Impl::RemoveFromWorld(Entry& e) {
    if (!e.inWorld) return;
    if (auto* rb = btRigidBody::upcast(e.object.get())) {
        world.removeRigidBody(rb);
    } else {
        world.removeCollisionObject(e.object.get());
    }
    e.inWorld = false;
}

// Expects s.shapeKey to be up to date, since the capsule case reads its length and axis from
// there, and expects the collider to be detached, since the old shape is freed here.
void PhysicsWorld::Impl::BuildBulletShape(ColliderSlot& s) {
    const WorldShape& w = s.shape;
    s.mesh.reset();
    switch (w.kind) {
        case WorldShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(Bt(w.halfExtents));
            // A margin rounds a box's edges in Bullet's narrow phase; exact boxes keep queries and contacts
            // in agreement.
            box->setMargin(0);
            s.btShape = std::move(box);
            break;
        }
        case WorldShape::Kind::Sphere:
            s.btShape = std::make_unique<btSphereShape>(w.radius);
            break;
        case WorldShape::Kind::Capsule: {
            // Bullet's capsule length excludes the caps. With segmentHalf 0.5 and radius 0.5 the
            // length is 1, and the capsule measures 2 from tip to tip.
            float length = s.shapeKey.segmentHalf * 2.f;
            if (s.shapeKey.axis == 0) {
                s.btShape = std::make_unique<btCapsuleShapeX>(w.radius, length);
            } else if (s.shapeKey.axis == 2) {
                s.btShape = std::make_unique<btCapsuleShapeZ>(w.radius, length);
            } else {
                s.btShape = std::make_unique<btCapsuleShape>(w.radius, length);
            }
            break;
        }
        case WorldShape::Kind::Mesh: {
            const auto& data = static_cast<const MeshCollider&>(*s.collider).Mesh();
            // A mesh without triangles leaves no shape at all; SyncCollider then gives the
            // collider no placement and does not count it as live.
            if (data.indices.empty()) {
                s.btShape.reset();
                break;
            }
            auto store = std::make_unique<detail::MeshStore>();
            store->vertices.reserve(data.vertices.size() * 3);
            for (const Vector3& v : data.vertices) {
                store->vertices.push_back(v.x * w.halfExtents.x);
                store->vertices.push_back(v.y * w.halfExtents.y);
                store->vertices.push_back(v.z * w.halfExtents.z);
            }
            store->indices = data.indices;
            // Bullet keeps these raw pointers, so they are taken only once both vectors are
            // filled, and the vectors must not grow afterwards. Moving the store into the slot
            // leaves its heap address, and so the pointers, unchanged.
            store->array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(store->indices.size() / 3), store->indices.data(), 3 * sizeof(int),
                static_cast<int>(data.vertices.size()), store->vertices.data(), 3 * sizeof(btScalar));
            s.btShape = std::make_unique<btBvhTriangleMeshShape>(store->array.get(), true);
            s.mesh = std::move(store);
            break;
        }
    }
}

void PhysicsWorld::Impl::FullSync() {
    // Has to come first: SyncCollider reads the live flag of a body to decide whether a collider
    // joins it or stands alone.
    for (auto& b : bodies) {
        SceneObject* o = b->rb->GetSceneObject();
        b->live = o && o->ActiveInHierarchy();
    }
    // Colliders go before bodies, so that each body sees its final member list and is rebuilt at
    // most once per pass.
    for (auto& c : colliders) SyncCollider(*c);
    for (auto& b : bodies) SyncBody(*b);
    // Proxies inserted one by one make a poor tree; rebuilding it once after a batch keeps rays fast.
    if (addedSinceOptimize >= 16 || addedSinceOptimize * 10 > world.getNumCollisionObjects()) {
        // Five additions in a world of 40 objects are enough (50 > 40), while in a world of 50
        // they are not (50 > 50 fails) and the count carries over to the next pass.
        broadphase.optimize();
        addedSinceOptimize = 0;
    }
    syncedStamp = Transform::SceneChangeStamp();
}

// Works in three stages: refresh the cached body, pose and shape; decide where the collider
// belongs; then either update the present entry in place or detach and enter it anew. A collider
// without a scene object is left as it was.
void PhysicsWorld::Impl::SyncCollider(ColliderSlot& s) {
    Collider& c = *s.collider;
    SceneObject* o = c.GetSceneObject();
    if (!o) return;
    bool live = c.Enabled() && o->ActiveInHierarchy();
    // The old values are kept because the slot is overwritten below, and the change counters need
    // both sides.
    const bool wasLive = s.live, wasTrigger = s.trigger;
    const int wasLayer = s.layer;
    const Rigidbody* wasBody = s.body;
    Stamps stamps = ChainStamps(o->GetTransform());
    uint64_t stamp = stamps.pose;
    bool moved = !s.built || stamp != s.chainStamp;
    if (!s.built || stamps.parents != s.parentStamp || s.bodyTopology != bodyTopology) {
        s.body = FindAttachedBody(c);
        s.bodyTopology = bodyTopology;
        s.parentStamp = stamps.parents;
    }
    detail::LocalKey key = KeyOf(c, s.kind);
    bool reshaped = !s.built || !(key == s.localKey);
    if (moved || reshaped) {
        c.BuildWorldShape(s.shape);
        s.pose = btTransform(Bt(s.shape.rotation), Bt(s.shape.center));
        detail::ShapeKey sk = ShapeKeyOf(s.shape, c);
        // Compared separately from the local key because a new Bullet shape is costly: it takes
        // the collider out of its entry and, for a member, forces its body to be rebuilt.
        bool rebuildShape = !s.built || !(sk == s.shapeKey);
        s.chainStamp = stamp;
        s.localKey = key;
        s.built = true;
        if (rebuildShape) {
            // Must be stored before BuildBulletShape, which reads it.
            s.shapeKey = sk;
            // The old shape may be referenced by the entry: take the collider out first.
            Detach(s);
            BuildBulletShape(s);
        }
    }
    s.layer = o->Layer();

    // A solid collider joins its body if that body is live. A trigger, a collider with no body, or
    // one whose body is not live gets an object of its own. Without a shape, or when inactive, it
    // gets none.
    Placement want = Placement::None;
    BodySlot* wantBody = nullptr;
    if (live && s.btShape) {
        BodySlot* bs = s.body ? s.body->slot_ : nullptr;
        if (bs && bs->live && !c.IsTrigger()) {
            want = Placement::Body;
            wantBody = bs;
        } else {
            want = Placement::Own;
        }
    }
    // These settings were copied into the entry when it was made, so a difference in any of them
    // calls for a new one. After a new shape was built, Detach has already reset the placement,
    // which makes both tests below fail as intended.
    bool sameOwn = want == Placement::Own && s.placement == Placement::Own && s.own && s.own->layer == s.layer &&
                   s.own->trigger == c.IsTrigger() && s.own->attached == s.body;
    bool sameBody = want == Placement::Body && s.placement == Placement::Body && s.inBody == wantBody;
    s.live = live && want != Placement::None;
    s.trigger = c.IsTrigger();
    // Both the old and the new layer are told. A live collider going from layer 3 to 5 bumps each
    // once; one that moves within layer 3 bumps it twice, which is harmless if the counters are
    // only compared for change.
    if (moved || reshaped || s.live != wasLive || s.trigger != wasTrigger || s.layer != wasLayer || s.body != wasBody) {
        // Queries see live colliders only.
        if (wasLive) ++layerChanges[wasLayer];
        if (s.live) ++layerChanges[s.layer];
    }
    if (sameOwn) {
        if (moved) {
            s.own->object->setWorldTransform(s.pose);
            // Refreshes the box in the broadphase at once, so lookups there find the collider in
            // its new place without waiting for a simulation step.
            world.updateSingleAabb(s.own->object.get());
        }
        return;
    }
    if (sameBody) {
        // Also reached when the body moved and carried the collider along; UpdateLocal then finds
        // the relative pose unchanged and stops early.
        if (moved) UpdateLocal(s, *wantBody);
        return;
    }
    Detach(s);
    if (want == Placement::Own) {
        auto e = std::make_unique<Entry>();
        e->object = std::make_unique<btCollisionObject>();
        e->object->setCollisionShape(s.btShape.get());
        e->object->setWorldTransform(s.pose);
        // The entry lives on the heap, so this address stays valid when its owner is moved into
        // the slot. EntryOf reads it back.
        e->object->setUserPointer(e.get());
        int flags = 0;
        if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (s.body) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // Bullet skips a pair whose objects are both inactive. Staying active lets a collider
            // that travels with a body still be tested against sleeping static ones.
            e->object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            e->object->setActivationState(ISLAND_SLEEPING);
        }
        e->object->setCollisionFlags(flags);
        e->colliders.push_back(&s);
        e->attached = s.body;
        e->layer = s.layer;
        e->trigger = s.trigger;
        e->hasBody = s.body != nullptr;
        s.own = std::move(e);
        s.placement = Placement::Own;
        // Comes after the entry's fields are set, because adding the object makes Bullet call the
        // pair filter, which reads them.
        AddToWorld(*s.own);
    } else if (want == Placement::Body) {
        s.placement = Placement::Body;
        s.inBody = wantBody;
        wantBody->members.push_back(&s);
        wantBody->rebuild = true;
        // With the rebuild flag set this only stores the relative pose, which Rebuild uses later
        // in the same pass.
        UpdateLocal(s, *wantBody);
    }
}

// Position and rotation only; scale is already part of the shapes' dimensions.
btTransform PhysicsWorld::Impl::BodyPose(const Rigidbody& rb) {
    const Transform& t = *rb.GetTransform();
    return btTransform(Bt(t.Rotation()), Bt(t.Position()));
}

void PhysicsWorld::Impl::UpdateLocal(ColliderSlot& s, BodySlot& b) {
    // The collider's pose as seen from the body: with an unrotated body at (10, 0, 0) and a
    // collider at (10, 1, 0) it is (0, 1, 0).
    btTransform local = BodyPose(*b.rb).inverse() * s.pose;
    // Allows for rounding, up to a millionth of a unit in position. The absolute value is needed
    // because a quaternion and its negative are the same rotation.
    bool same = (local.getOrigin() - s.local.getOrigin()).length2() < 1e-12f &&
                std::abs(local.getRotation().dot(s.local.getRotation())) > 1.f - 1e-7f;
    s.local = local;
    if (same || b.rebuild) return;
    if (!b.compound) {
        b.rebuild = true;  // a lone collider is the body's shape itself, placed by the offset
        return;
    }
    auto& list = b.members;
    // The position in members equals the compound's child index, since Rebuild adds children in
    // that order and any change of membership requests a rebuild.
    int index = static_cast<int>(std::find(list.begin(), list.end(), &s) - list.begin());
    if (index < b.compound->getNumChildShapes()) b.compound->updateChildTransform(index, local, true);
    if (b.entry.inWorld) world.updateSingleAabb(b.entry.object.get());
}

void PhysicsWorld::Impl::Detach(ColliderSlot& s) {
    if (s.own) {
        RemoveFromWorld(*s.own);
        s.own.reset();
    }
    if (s.inBody) {
        // Out of the world until rebuilt, so Bullet never sees a compound that refers to a stale child.
        BodySlot& b = *s.inBody;
        RemoveFromWorld(b.entry);
        b.members.erase(std::remove(b.members.begin(), b.members.end(), &s), b.members.end());
        // Keeps the entry's list from pointing at the departed collider until the rebuild.
        b.entry.colliders = b.members;
        b.rebuild = true;
        s.inBody = nullptr;
    }
    s.placement = Placement::None;
}

void PhysicsWorld::Impl::SyncBody(BodySlot& b) {
    Rigidbody& rb = *b.rb;
    SceneObject* o = rb.GetSceneObject();
    int layer = o ? o->Layer() : 0;
    // The slot's copies were written by the last Rebuild, so a difference means the Bullet body
    // was made with outdated settings.
    if (rb.isKinematic_ != b.kinematic || rb.useGravity_ != b.gravity || rb.mass_ != b.mass ||
        rb.constraints_ != b.constraints || layer != b.layer) {
        b.rebuild = true;
    }
    // An inactive body keeps its slot and object and is put back by a later pass once it is live.
    // A pending rebuild waits until then.
    if (!b.live) {
        RemoveFromWorld(b.entry);
        return;
    }
    uint64_t stamp = detail::ChainStamp(*rb.GetTransform());
    if (b.rebuild) {
        Rebuild(b);
        b.chainStamp = stamp;
        return;
    }
    if (stamp != b.chainStamp) {
        // Moved from outside the simulation: the body goes where the transform is.
        auto* body = static_cast<btRigidBody*>(b.entry.object.get());
        btTransform pose = BodyPose(rb) * b.offset;
        body->setWorldTransform(pose);
        // Bullet keeps a second pose for interpolation, which would otherwise still hold the place
        // the body was moved from.
        body->setInterpolationWorldTransform(pose);
        world.updateSingleAabb(body);
        b.chainStamp = stamp;
    }
    if (!b.entry.inWorld) AddToWorld(b.entry);
}

void PhysicsWorld::Impl::Rebuild(BodySlot& b) {
    Rigidbody& rb = *b.rb;
    // Velocities come from the component, since the old Bullet body is about to be destroyed.
    btVector3 linear = Bt(rb.velocity_);
    btVector3 angular = Bt(rb.angularVelocity_);
    RemoveFromWorld(b.entry);
    b.entry.object.reset();
    // A body with one collider (the common case: a unit's capsule) uses that shape directly, which spares
    // Bullet the compound layer in every pair; the offset places the shape relative to the transform.
    btCollisionShape* shape = nullptr;
    if (b.members.size() == 1) {
        b.compound.reset();
        b.offset = b.members[0]->local;
        shape = b.members[0]->btShape.get();
    } else {
        b.offset = btTransform::getIdentity();
        // The first argument turns on a bounding tree over the children: five members get one,
        // four are simply tested in turn.
        b.compound = std::make_unique<btCompoundShape>(b.members.size() > 4, static_cast<int>(b.members.size()));
        for (ColliderSlot* m : b.members) b.compound->addChildShape(m->local, m->btShape.get());
        shape = b.compound.get();
    }
    b.kinematic = rb.isKinematic_;
    b.gravity = rb.useGravity_;
    b.mass = rb.mass_;
    b.constraints = rb.constraints_;
    b.layer = rb.GetSceneObject() ? rb.GetSceneObject()->Layer() : 0;

    if (b.members.empty()) {
        // Bullet needs a shape to move a body; this one never pairs, since the entry holds no collider.
        if (!b.standIn) b.standIn = std::make_unique<btSphereShape>(0.05f);
        shape = b.standIn.get();
    }
    // Bullet treats zero mass as immovable by forces, which is what a kinematic body needs; its
    // inertia then stays zero.
    btScalar mass = b.kinematic ? 0.f : b.mass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = BodyPose(rb) * b.offset;
    auto body = std::make_unique<btRigidBody>(info);
    // Starts from the flags the constructor set, as it marks a body of zero mass as static.
    int flags = body->getCollisionFlags();
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.members.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    // Has to be set before AddToWorld, where Bullet would otherwise give the body the world's
    // gravity.
    if (!b.gravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setActivationState(DISABLE_DEACTIVATION);
    auto c = static_cast<int>(b.constraints);
    // Each constraint bit zeroes one axis. A value of 66 (2 + 64) gives the linear factor (0, 1,
    // 1) and the angular factor (1, 1, 0), so the enum's values must keep matching these bits.
    body->setLinearFactor(btVector3(c & 2 ? 0.f : 1.f, c & 4 ? 0.f : 1.f, c & 8 ? 0.f : 1.f));
    body->setAngularFactor(btVector3(c & 16 ? 0.f : 1.f, c & 32 ? 0.f : 1.f, c & 64 ? 0.f : 1.f));
    if (!b.kinematic) {
        // The factor drops speed along locked axes: (3, 2, 0) with x locked starts as (0, 2, 0).
        body->setLinearVelocity(linear * body->getLinearFactor());
        body->setAngularVelocity(angular * body->getAngularFactor());
    }
    // Points into the slot itself, so a BodySlot must stay at one address while its body exists;
    // the world holds slots by unique_ptr.
    body->setUserPointer(&b.entry);
    b.entry.object = std::move(body);
    b.entry.body = &b;
    b.entry.colliders = b.members;
    b.entry.attached = &rb;
    b.entry.layer = b.layer;
    b.entry.trigger = false;
    b.entry.hasBody = true;
    b.entry.dynamic = !b.kinematic;
    b.rebuild = false;
    AddToWorld(b.entry);
    if (!b.gravity) static_cast<btRigidBody*>(b.entry.object.get())->setGravity(btVector3(0, 0, 0));
}

// Costs one comparison when nothing changed. The caller owns the flag, and it is cleared only
// after the sync has run.
void PhysicsWorld::Impl::SyncIfNeeded(bool& dirty) {
    if (dirty || Transform::SceneChangeStamp() != syncedStamp) {
        FullSync();
        dirty = false;
    }
}

}  // namespace engine

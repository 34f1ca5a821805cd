#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Slots.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {

using detail::BodySlot;
using detail::ColliderSlot;
using detail::Entry;
using detail::Placement;
using detail::ShapeHit;
using detail::WorldShape;

namespace {

// Contacts count while the surfaces are this close; triggers need a true overlap.
constexpr btScalar kContactDistance = 0.01f;
constexpr btScalar kTriggerDistance = 0.f;

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 Ev(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Eq(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// One walk up the hierarchy: `pose` changes whenever this transform or an ancestor changes pose or parent,
/// `parents` only when the chain of parents changes.
struct Stamps {
    uint64_t pose = 1469598103934665603ull;
    uint64_t parents = 1469598103934665603ull;
};

Stamps ChainStamps(const Transform& t) {
    Stamps s;
    for (const Transform* p = &t; p; p = p->Parent()) {
        s.parents = (s.parents ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
        s.pose = (s.pose ^ p->Version()) * 1099511628211ull;
    }
    s.pose ^= s.parents;
    return s;
}

uint64_t ChainStamp(const Transform& t) { return ChainStamps(t).pose; }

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

WorldShape::Kind KindOf(const Collider& c) {
    if (dynamic_cast<const BoxCollider*>(&c)) return WorldShape::Kind::Box;
    if (dynamic_cast<const SphereCollider*>(&c)) return WorldShape::Kind::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(&c)) return WorldShape::Kind::Capsule;
    return WorldShape::Kind::Mesh;
}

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

bool Accepts(const ColliderSlot& s, uint32_t mask, bool triggers) {
    return s.live && ((mask >> static_cast<unsigned>(s.layer)) & 1u) && (!s.trigger || triggers);
}

Entry* EntryOf(const btCollisionObject* o) { return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr; }

ColliderSlot* Child(const Entry* e, int index) {
    if (!e || e->colliders.empty()) return nullptr;
    if (!e->body || e->colliders.size() == 1) return e->colliders[0];
    return index >= 0 && index < static_cast<int>(e->colliders.size()) ? e->colliders[index] : nullptr;
}

bool Live(const Collider* c) {
    return c && c->Enabled() && c->GetSceneObject() && c->GetSceneObject()->ActiveInHierarchy();
}

struct QueryHit {
    ColliderSlot* slot = nullptr;
    float distance = 0;
    Vector3 normal;
    Vector3 point;
};

RaycastHit ToHit(const QueryHit& q) {
    RaycastHit h;
    h.point = q.point;
    h.normal = q.normal;
    h.distance = q.distance;
    h.collider = q.slot->collider;
    h.rigidbody = q.slot->body;
    h.transform = q.slot->body ? q.slot->body->GetTransform() : q.slot->collider->GetTransform();
    return h;
}

}  // namespace

struct PhysicsWorld::Impl final : btOverlapFilterCallback {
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
    std::vector<QueryHit> scratch;

    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        Ptr<Collider> a, b;
        bool trigger = false;
        Vector3 point;
        Vector3 normal;  // towards a
    };
    struct Event {
        Phase phase;
        uint64_t key;
        Pair pair;
    };
    std::unordered_map<uint64_t, Pair> touching;
    std::unordered_map<uint64_t, Pair> current;
    std::vector<Event> events;

    Impl() {
        world.getPairCache()->setOverlapFilterCallback(this);
        world.setGravity(btVector3(0, -9.81f, 0));
        for (int i = 0; i < Layers::kCount; ++i) syncedMatrix[i] = Layers::CollisionMask(i);
    }

    ~Impl() override {
        for (auto& b : bodies) RemoveFromWorld(b->entry);
        for (auto& c : colliders) {
            if (c->own) RemoveFromWorld(*c->own);
        }
    }

    // Which pairs Bullet tracks at all: static colliders never pair with each other.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Entry* a = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Entry* b = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a->colliders.empty() || b->colliders.empty()) return false;
        if (a->attached && a->attached == b->attached) return false;
        if (!Layers::Collide(a->layer, b->layer)) return false;
        if (a->trigger || b->trigger) return a->hasBody || b->hasBody;
        return a->dynamic || b->dynamic;
    }

    void AddToWorld(Entry& e) {
        if (e.inWorld) return;
        int group = static_cast<int>(1u << static_cast<unsigned>(e.layer));
        if (auto* rb = btRigidBody::upcast(e.object.get())) {
            world.addRigidBody(rb, group, -1);
        } else {
            world.addCollisionObject(e.object.get(), group, -1);
        }
        e.inWorld = true;
        ++addedSinceOptimize;
    }

    void RemoveFromWorld(Entry& e) {
        if (!e.inWorld) return;
        if (auto* rb = btRigidBody::upcast(e.object.get())) {
            world.removeRigidBody(rb);
        } else {
            world.removeCollisionObject(e.object.get());
        }
        e.inWorld = false;
    }

    // ---- Shapes ----

    void BuildBulletShape(ColliderSlot& s) {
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
                store->array = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(store->indices.size() / 3), store->indices.data(), 3 * sizeof(int),
                    static_cast<int>(data.vertices.size()), store->vertices.data(), 3 * sizeof(btScalar));
                s.btShape = std::make_unique<btBvhTriangleMeshShape>(store->array.get(), true);
                s.mesh = std::move(store);
                break;
            }
        }
    }

    // ---- Sync ----

    void FullSync() {
        for (auto& b : bodies) {
            SceneObject* o = b->rb->GetSceneObject();
            b->live = o && o->ActiveInHierarchy();
        }
        for (auto& c : colliders) SyncCollider(*c);
        for (auto& b : bodies) SyncBody(*b);
        // Proxies inserted one by one make a poor tree; rebuilding it once after a batch keeps rays fast.
        if (addedSinceOptimize >= 16 || addedSinceOptimize * 10 > world.getNumCollisionObjects()) {
            broadphase.optimize();
            addedSinceOptimize = 0;
        }
        syncedStamp = Transform::SceneChangeStamp();
    }

    void SyncCollider(ColliderSlot& s) {
        Collider& c = *s.collider;
        SceneObject* o = c.GetSceneObject();
        if (!o) return;
        bool live = c.Enabled() && o->ActiveInHierarchy();
        const bool wasLive = s.live, wasTrigger = s.trigger;
        const int wasLayer = s.layer;
        const Rigidbody* wasBody = s.body;
        Stamps stamps = ChainStamps(o->GetTransform());
        uint64_t stamp = stamps.pose;
        bool moved = !s.built || stamp != s.chainStamp;
        if (!s.built || stamps.parents != s.parentStamp || s.bodyTopology != bodyTopology) {
            s.body = c.AttachedRigidbody();
            s.bodyTopology = bodyTopology;
            s.parentStamp = stamps.parents;
        }
        detail::LocalKey key = KeyOf(c, s.kind);
        bool reshaped = !s.built || !(key == s.localKey);
        if (moved || reshaped) {
            c.BuildWorldShape(s.shape);
            s.pose = btTransform(Bt(s.shape.rotation), Bt(s.shape.center));
            detail::ShapeKey sk = ShapeKeyOf(s.shape, c);
            bool rebuildShape = !s.built || !(sk == s.shapeKey);
            s.chainStamp = stamp;
            s.localKey = key;
            s.built = true;
            if (rebuildShape) {
                s.shapeKey = sk;
                // The old shape may be referenced by the entry: take the collider out first.
                Detach(s);
                BuildBulletShape(s);
            }
        }
        s.layer = o->Layer();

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
        bool sameOwn = want == Placement::Own && s.placement == Placement::Own && s.own && s.own->layer == s.layer &&
                       s.own->trigger == c.IsTrigger() && s.own->attached == s.body;
        bool sameBody = want == Placement::Body && s.placement == Placement::Body && s.inBody == wantBody;
        s.live = live && want != Placement::None;
        s.trigger = c.IsTrigger();
        if (moved || reshaped || s.live != wasLive || s.trigger != wasTrigger || s.layer != wasLayer ||
            s.body != wasBody) {
            // Queries see live colliders only.
            if (wasLive) ++layerChanges[wasLayer];
            if (s.live) ++layerChanges[s.layer];
        }
        if (sameOwn) {
            if (moved) {
                s.own->object->setWorldTransform(s.pose);
                world.updateSingleAabb(s.own->object.get());
            }
            return;
        }
        if (sameBody) {
            if (moved) UpdateLocal(s, *wantBody);
            return;
        }
        Detach(s);
        if (want == Placement::Own) {
            auto e = std::make_unique<Entry>();
            e->object = std::make_unique<btCollisionObject>();
            e->object->setCollisionShape(s.btShape.get());
            e->object->setWorldTransform(s.pose);
            e->object->setUserPointer(e.get());
            int flags = 0;
            if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            if (s.body) {
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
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
            AddToWorld(*s.own);
        } else if (want == Placement::Body) {
            s.placement = Placement::Body;
            s.inBody = wantBody;
            wantBody->members.push_back(&s);
            wantBody->rebuild = true;
            UpdateLocal(s, *wantBody);
        }
    }

    static btTransform BodyPose(const Rigidbody& rb) {
        const Transform& t = *rb.GetTransform();
        return btTransform(Bt(t.Rotation()), Bt(t.Position()));
    }

    void UpdateLocal(ColliderSlot& s, BodySlot& b) {
        btTransform local = BodyPose(*b.rb).inverse() * s.pose;
        bool same = (local.getOrigin() - s.local.getOrigin()).length2() < 1e-12f &&
                    std::abs(local.getRotation().dot(s.local.getRotation())) > 1.f - 1e-7f;
        s.local = local;
        if (same || b.rebuild) return;
        if (!b.compound) {
            b.rebuild = true;  // a lone collider is the body's shape itself, placed by the offset
            return;
        }
        auto& list = b.members;
        int index = static_cast<int>(std::find(list.begin(), list.end(), &s) - list.begin());
        if (index < b.compound->getNumChildShapes()) b.compound->updateChildTransform(index, local, true);
        if (b.entry.inWorld) world.updateSingleAabb(b.entry.object.get());
    }

    /// Takes the collider out of whatever entry holds it.
    void Detach(ColliderSlot& s) {
        if (s.own) {
            RemoveFromWorld(*s.own);
            s.own.reset();
        }
        if (s.inBody) {
            // Out of the world until rebuilt, so Bullet never sees a compound that refers to a stale child.
            BodySlot& b = *s.inBody;
            RemoveFromWorld(b.entry);
            b.members.erase(std::remove(b.members.begin(), b.members.end(), &s), b.members.end());
            b.entry.colliders = b.members;
            b.rebuild = true;
            s.inBody = nullptr;
        }
        s.placement = Placement::None;
    }

    void SyncBody(BodySlot& b) {
        Rigidbody& rb = *b.rb;
        SceneObject* o = rb.GetSceneObject();
        int layer = o ? o->Layer() : 0;
        if (rb.isKinematic_ != b.kinematic || rb.useGravity_ != b.gravity || rb.mass_ != b.mass ||
            rb.constraints_ != b.constraints || layer != b.layer) {
            b.rebuild = true;
        }
        if (!b.live) {
            RemoveFromWorld(b.entry);
            return;
        }
        uint64_t stamp = ChainStamp(*rb.GetTransform());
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
            body->setInterpolationWorldTransform(pose);
            world.updateSingleAabb(body);
            b.chainStamp = stamp;
        }
        if (!b.entry.inWorld) AddToWorld(b.entry);
    }

    void Rebuild(BodySlot& b) {
        Rigidbody& rb = *b.rb;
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
        btScalar mass = b.kinematic ? 0.f : b.mass;
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = BodyPose(rb) * b.offset;
        auto body = std::make_unique<btRigidBody>(info);
        int flags = body->getCollisionFlags();
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.members.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body->setCollisionFlags(flags);
        if (!b.gravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setActivationState(DISABLE_DEACTIVATION);
        auto c = static_cast<int>(b.constraints);
        body->setLinearFactor(btVector3(c & 2 ? 0.f : 1.f, c & 4 ? 0.f : 1.f, c & 8 ? 0.f : 1.f));
        body->setAngularFactor(btVector3(c & 16 ? 0.f : 1.f, c & 32 ? 0.f : 1.f, c & 64 ? 0.f : 1.f));
        if (!b.kinematic) {
            body->setLinearVelocity(linear * body->getLinearFactor());
            body->setAngularVelocity(angular * body->getAngularFactor());
        }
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

    void SyncIfNeeded(bool& dirty) {
        if (dirty || Transform::SceneChangeStamp() != syncedStamp) {
            FullSync();
            dirty = false;
        }
    }

    // ---- Queries ----

    /// A finite length that reaches past everything in the world.
    btScalar RayLength(const Vector3& origin, float maxDistance, float extra = 0) const {
        if (std::isfinite(maxDistance)) return maxDistance;
        btVector3 lo, hi;
        broadphase.getBroadphaseAabb(lo, hi);
        btVector3 center = (lo + hi) * 0.5f;
        return (Bt(origin) - center).length() + (hi - lo).length() * 0.5f + extra + 1.f;
    }

    bool RayMesh(const ColliderSlot& s, const Vector3& origin, const Vector3& dir, float maxDistance,
                 ShapeHit& hit) const {
        btVector3 from = Bt(origin);
        btVector3 to = Bt(origin + dir * maxDistance);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
        const btCollisionObject* holder = s.own ? s.own->object.get() : s.inBody->entry.object.get();
        const btTransform& pose = s.pose;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to),
                                        const_cast<btCollisionObject*>(holder), s.btShape.get(), pose, cb);
        if (!cb.hasHit()) return false;
        hit.distance = cb.m_closestHitFraction * maxDistance;
        hit.normal = Ev(cb.m_hitNormalWorld.normalized());
        return true;
    }

    bool SphereOverlapsMesh(const ColliderSlot& s, const Vector3& center, float radius) const {
        struct Probe final : btTriangleCallback {
            btVector3 c;
            btScalar r2;
            bool found = false;
            void processTriangle(btVector3* t, int, int) override {
                if (found) return;
                Vector3 p = detail::ClosestPointOnTriangle(Ev(c), Ev(t[0]), Ev(t[1]), Ev(t[2]));
                if ((Bt(p) - c).length2() <= r2) found = true;
            }
        } probe;
        const btTransform& pose = s.pose;
        probe.c = pose.invXform(Bt(center));
        probe.r2 = radius * radius;
        btVector3 e(radius, radius, radius);
        static_cast<const btConcaveShape*>(s.btShape.get())->processAllTriangles(&probe, probe.c - e, probe.c + e);
        return probe.found;
    }

    bool Overlaps(const ColliderSlot& s, const Vector3& center, float radius) const {
        return s.shape.kind == WorldShape::Kind::Mesh ? SphereOverlapsMesh(s, center, radius)
                                                      : detail::SphereOverlaps(s.shape, center, radius);
    }

    bool SweepMesh(const ColliderSlot& s, const Vector3& origin, float radius, const Vector3& dir, float length,
                   ShapeHit& hit, Vector3& point) const {
        btSphereShape ball(radius);
        btVector3 from = Bt(origin);
        btVector3 to = Bt(origin + dir * length);
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        const btCollisionObject* holder = s.own ? s.own->object.get() : s.inBody->entry.object.get();
        const btTransform& pose = s.pose;
        btCollisionWorld::objectQuerySingle(&ball, btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to),
                                            const_cast<btCollisionObject*>(holder), s.btShape.get(), pose, cb, 0);
        if (!cb.hasHit()) return false;
        hit.distance = cb.m_closestHitFraction * length;
        hit.normal = Ev(cb.m_hitNormalWorld.normalized());
        point = Ev(cb.m_hitPointWorld);
        return true;
    }

    std::vector<const btDbvtNode*> stack;

    /// Walks both broadphase trees along a ray (a box grown by `expand` for sweeps), nearer subtrees first.
    /// visit(entry, limit) may shorten limit, which prunes everything beyond it.
    template <class Visit>
    void WalkRay(const Vector3& origin, const Vector3& dir, float expand, float limit, Visit&& visit) {
        const float o[3] = {origin.x, origin.y, origin.z};
        float inv[3];
        for (int i = 0; i < 3; ++i) inv[i] = dir[i] == 0 ? 1e30f : 1 / dir[i];
        auto enter = [&](const btDbvtNode* n, float& t) {
            const btVector3& lo = n->volume.Mins();
            const btVector3& hi = n->volume.Maxs();
            float t0 = 0, t1 = limit;
            for (int i = 0; i < 3; ++i) {
                float a = (lo[i] - expand - o[i]) * inv[i];
                float b = (hi[i] + expand - o[i]) * inv[i];
                if (a > b) std::swap(a, b);
                t0 = std::max(t0, a);
                t1 = std::min(t1, b);
            }
            t = t0;
            return t0 <= t1;
        };
        for (const btDbvt& set : broadphase.m_sets) {
            float t;
            if (!set.m_root || !enter(set.m_root, t)) continue;
            stack.clear();
            stack.push_back(set.m_root);
            while (!stack.empty()) {
                const btDbvtNode* n = stack.back();
                stack.pop_back();
                if (n->isleaf()) {
                    if (!enter(n, t)) continue;  // limit may have shrunk since it was pushed
                    auto* proxy = static_cast<const btBroadphaseProxy*>(n->data);
                    if (const Entry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))) {
                        visit(*e, limit);
                    }
                    continue;
                }
                float ta, tb;
                bool a = enter(n->childs[0], ta);
                bool b = enter(n->childs[1], tb);
                if (a && b) {
                    bool aFirst = ta <= tb;
                    stack.push_back(aFirst ? n->childs[1] : n->childs[0]);
                    stack.push_back(aFirst ? n->childs[0] : n->childs[1]);
                } else if (a) {
                    stack.push_back(n->childs[0]);
                } else if (b) {
                    stack.push_back(n->childs[1]);
                }
            }
        }
    }

    /// Runs the exact test of each collider the ray reaches.
    template <class OnHit>
    void CastRay(const Vector3& origin, const Vector3& dir, float maxDistance, uint32_t mask, bool triggers,
                 bool nearestOnly, OnHit&& onHit) {
        float length = RayLength(origin, maxDistance);
        if (!(length > 0)) return;
        WalkRay(origin, dir, 0.f, length, [&](const Entry& e, float& limit) {
            for (ColliderSlot* s : e.colliders) {
                if (!Accepts(*s, mask, triggers)) continue;
                ShapeHit h;
                bool hit = s->shape.kind == WorldShape::Kind::Mesh ? RayMesh(*s, origin, dir, limit, h)
                                                                   : detail::RayShape(s->shape, origin, dir, limit, h);
                if (!hit) continue;
                if (nearestOnly) limit = h.distance;
                onHit(QueryHit{s, h.distance, h.normal, origin + dir * h.distance});
            }
        });
    }

    /// Every collider whose broadphase box meets the given box; fn returns false to stop.
    template <class OnSlot>
    void ForEachInBox(const btVector3& lo, const btVector3& hi, OnSlot&& fn) {
        for (const btDbvt& set : broadphase.m_sets) {
            if (!set.m_root) continue;
            stack.clear();
            stack.push_back(set.m_root);
            while (!stack.empty()) {
                const btDbvtNode* n = stack.back();
                stack.pop_back();
                const btVector3& nlo = n->volume.Mins();
                const btVector3& nhi = n->volume.Maxs();
                if (nlo.x() > hi.x() || nhi.x() < lo.x() || nlo.y() > hi.y() || nhi.y() < lo.y() || nlo.z() > hi.z() ||
                    nhi.z() < lo.z()) {
                    continue;
                }
                if (n->isinternal()) {
                    stack.push_back(n->childs[0]);
                    stack.push_back(n->childs[1]);
                    continue;
                }
                auto* proxy = static_cast<const btBroadphaseProxy*>(n->data);
                const Entry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
                if (!e) continue;
                for (ColliderSlot* s : e->colliders) {
                    if (!fn(*s)) return;
                }
            }
        }
    }

    // ---- Events ----

    static uint64_t PairKey(const Collider& a, const Collider& b) {
        auto ia = static_cast<uint32_t>(a.InstanceId());
        auto ib = static_cast<uint32_t>(b.InstanceId());
        return (static_cast<uint64_t>(std::min(ia, ib)) << 32) | std::max(ia, ib);
    }

    void CollectPairs() {
        current.clear();
        int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const Entry* e0 = EntryOf(m->getBody0());
            const Entry* e1 = EntryOf(m->getBody1());
            if (!e0 || !e1) continue;
            bool trigger = e0->trigger || e1->trigger;
            btScalar limit = trigger ? kTriggerDistance : kContactDistance;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                if (pt.getDistance() > limit) continue;
                ColliderSlot* c0 = Child(e0, pt.m_index0);
                ColliderSlot* c1 = Child(e1, pt.m_index1);
                if (!c0 || !c1 || c0 == c1) break;
                uint64_t key = PairKey(*c0->collider, *c1->collider);
                if (current.count(key)) break;
                bool firstIsA = c0->collider->InstanceId() < c1->collider->InstanceId();
                Pair pair;
                pair.a = firstIsA ? c0->collider : c1->collider;
                pair.b = firstIsA ? c1->collider : c0->collider;
                pair.trigger = trigger;
                pair.point = Ev((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                Vector3 towards0 = Ev(pt.m_normalWorldOnB);
                pair.normal = firstIsA ? towards0 : -towards0;
                current.emplace(key, std::move(pair));
                break;
            }
        }
        events.clear();
        for (auto& [key, pair] : current) {
            events.push_back(Event{touching.count(key) ? Phase::Stay : Phase::Enter, key, pair});
        }
        for (auto& [key, pair] : touching) {
            if (current.count(key)) continue;
            // A collider that was disabled, deactivated or destroyed leaves its pairs without an exit.
            if (Live(pair.a.Get()) && Live(pair.b.Get())) events.push_back(Event{Phase::Exit, key, pair});
        }
        // Deterministic order: by the pair's instance ids.
        std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
        touching.swap(current);
    }

    static std::vector<Ptr<Behaviour>> Receivers(const Collider& c) {
        std::vector<Ptr<Behaviour>> out;
        SceneObject* o = c.GetSceneObject();
        if (!o) return out;
        for (Behaviour* b : o->GetComponents<Behaviour>()) out.emplace_back(b);
        Rigidbody* rb = c.AttachedRigidbody();
        if (rb && rb->GetSceneObject() != o) {
            for (Behaviour* b : rb->GetSceneObject()->GetComponents<Behaviour>()) out.emplace_back(b);
        }
        return out;
    }

    // Callbacks go to every behaviour of the object, enabled or not, so that one may enable itself in response.
    void Deliver(const Event& ev, Collider& self, Collider& other, const Vector3& normalTowardsSelf) {
        for (auto& ptr : Receivers(self)) {
            if (!Live(ev.pair.a.Get()) || !Live(ev.pair.b.Get())) return;
            Behaviour* b = ptr.Get();
            if (!b || !b->GetSceneObject() || !b->GetSceneObject()->ActiveInHierarchy()) continue;
            if (ev.pair.trigger) {
                switch (ev.phase) {
                    case Phase::Enter:
                        b->OnTriggerEnter(other);
                        break;
                    case Phase::Stay:
                        b->OnTriggerStay(other);
                        break;
                    case Phase::Exit:
                        b->OnTriggerExit(other);
                        break;
                }
            } else {
                Contact contact;
                contact.collider = &other;
                contact.thisCollider = &self;
                contact.rigidbody = other.AttachedRigidbody();
                contact.point = ev.pair.point;
                contact.normal = normalTowardsSelf;
                switch (ev.phase) {
                    case Phase::Enter:
                        b->OnContactEnter(contact);
                        break;
                    case Phase::Stay:
                        b->OnContactStay(contact);
                        break;
                    case Phase::Exit:
                        b->OnContactExit(contact);
                        break;
                }
            }
        }
    }

    void Dispatch() {
        std::vector<Event> batch;
        batch.swap(events);
        for (const Event& ev : batch) {
            Collider* a = ev.pair.a.Get();
            Collider* b = ev.pair.b.Get();
            if (!Live(a) || !Live(b)) {
                touching.erase(ev.key);
                continue;
            }
            Deliver(ev, *a, *b, ev.pair.normal);
            a = ev.pair.a.Get();
            b = ev.pair.b.Get();
            if (!Live(a) || !Live(b)) {
                touching.erase(ev.key);
                continue;
            }
            Deliver(ev, *b, *a, -ev.pair.normal);
            if (!Live(ev.pair.a.Get()) || !Live(ev.pair.b.Get())) touching.erase(ev.key);
        }
    }
};

// ---------------------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()), engine_(&Engine::Current()) {
    simulateHook_ = engine_->AddHook(FrameHook::PhysicsSimulate, 0, [this] { Simulate(Time::FixedDeltaTime()); });
    callbacksHook_ = engine_->AddHook(FrameHook::PhysicsCallbacks, 0, [this] { DispatchCallbacks(); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_->RemoveHook(simulateHook_);
    engine_->RemoveHook(callbacksHook_);
    for (auto& c : impl_->colliders) {
        c->collider->world_ = nullptr;
        c->collider->slot_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        b->rb->world_ = nullptr;
        b->rb->slot_ = nullptr;
    }
}

Vector3 PhysicsWorld::Gravity() const { return Ev(impl_->world.getGravity()); }
void PhysicsWorld::Gravity(const Vector3& value) { impl_->world.setGravity(Bt(value)); }

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->kind = KindOf(collider);
    slot->index = impl_->colliders.size();
    collider.world_ = this;
    collider.slot_ = slot.get();
    impl_->colliders.push_back(std::move(slot));
    dirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderSlot* s = collider.slot_;
    if (!s || collider.world_ != this) return;
    impl_->Detach(*s);
    if (s->live) ++impl_->layerChanges[s->layer];
    size_t index = s->index;
    auto& list = impl_->colliders;
    std::swap(list[index], list.back());
    list[index]->index = index;
    list.pop_back();
    collider.world_ = nullptr;
    collider.slot_ = nullptr;
    dirty_ = true;
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.world_) return;
    auto slot = std::make_unique<BodySlot>();
    slot->rb = &body;
    slot->index = impl_->bodies.size();
    body.world_ = this;
    body.slot_ = slot.get();
    impl_->bodies.push_back(std::move(slot));
    ++impl_->bodyTopology;
    dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    BodySlot* b = body.slot_;
    if (!b || body.world_ != this) return;
    impl_->RemoveFromWorld(b->entry);
    for (ColliderSlot* m : b->members) {
        m->inBody = nullptr;
        m->placement = Placement::None;
    }
    for (auto& c : impl_->colliders) {
        if (c->body == &body) c->body = nullptr;
    }
    size_t index = b->index;
    auto& list = impl_->bodies;
    std::swap(list[index], list.back());
    list[index]->index = index;
    list.pop_back();
    body.world_ = nullptr;
    body.slot_ = nullptr;
    ++impl_->bodyTopology;
    dirty_ = true;
}

void PhysicsWorld::SyncTransforms() {
    impl_->FullSync();
    dirty_ = false;
}

void PhysicsWorld::Simulate(float step) {
    Impl& m = *impl_;
    bool matrixChanged = false;
    for (int i = 0; i < Layers::kCount; ++i) {
        uint32_t row = Layers::CollisionMask(i);
        if (row != m.syncedMatrix[i]) matrixChanged = true;
        m.syncedMatrix[i] = row;
    }
    SyncTransforms();
    if (matrixChanged) {
        // Pairs are filtered when made: re-adding every object makes them again under the new matrix.
        for (auto& b : m.bodies) {
            if (b->entry.inWorld) {
                m.RemoveFromWorld(b->entry);
                m.AddToWorld(b->entry);
            }
        }
        for (auto& c : m.colliders) {
            if (c->own && c->own->inWorld) {
                m.RemoveFromWorld(*c->own);
                m.AddToWorld(*c->own);
            }
        }
    }
    if (!(step > 0)) return;

    for (auto& b : m.bodies) {
        Rigidbody& rb = *b->rb;
        b->moving = false;
        if (!b->entry.inWorld) continue;
        auto* body = static_cast<btRigidBody*>(b->entry.object.get());
        btTransform now = body->getWorldTransform();
        if (rb.pendingPosition_ || rb.pendingRotation_) {
            btTransform target = now * b->offset.inverse();
            if (rb.pendingPosition_) target.setOrigin(Bt(*rb.pendingPosition_));
            if (rb.pendingRotation_) target.setRotation(Bt(rb.pendingRotation_->Normalized()));
            target = target * b->offset;
            rb.pendingPosition_.reset();
            rb.pendingRotation_.reset();
            b->moving = true;
            b->target = target;
            if (b->kinematic) {
                // Travels there during the step, so the solver sees its speed and pushes what is in the way.
                body->setLinearVelocity((target.getOrigin() - now.getOrigin()) / step);
            }
            body->setWorldTransform(target);
            body->setInterpolationWorldTransform(target);
        } else if (b->kinematic) {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
        if (rb.velocityDirty_ && !b->kinematic) {
            // The factors only scale impulses; a velocity set from outside must respect frozen axes too.
            body->setLinearVelocity(Bt(rb.velocity_) * body->getLinearFactor());
            body->setAngularVelocity(Bt(rb.angularVelocity_) * body->getAngularFactor());
        }
        rb.velocityDirty_ = false;
    }

    m.world.stepSimulation(step, 0, step);

    for (auto& b : m.bodies) {
        if (!b->entry.inWorld) continue;
        Rigidbody& rb = *b->rb;
        auto* body = static_cast<btRigidBody*>(b->entry.object.get());
        if (!b->kinematic || b->moving) {
            btTransform pose = body->getWorldTransform() * b->offset.inverse();
            rb.GetTransform()->SetPositionAndRotation(Ev(pose.getOrigin()), Eq(pose.getRotation()));
            b->chainStamp = ChainStamp(*rb.GetTransform());
        }
        rb.velocity_ = Ev(body->getLinearVelocity());
        rb.angularVelocity_ = Ev(body->getAngularVelocity());
    }
    m.CollectPairs();
}

void PhysicsWorld::DispatchCallbacks() {
    Engine::WalkGuard guard(*engine_);
    impl_->Dispatch();
}

int PhysicsWorld::TouchingManifolds() const {
    int n = 0;
    for (int i = 0; i < impl_->dispatcher.getNumManifolds(); ++i) {
        n += impl_->dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    }
    return n;
}

int PhysicsWorld::BroadphasePairCount() const {
    return impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
}

bool PhysicsWorld::ReferenceSphereTouches(const Collider& collider, const Vector3& center, float radius) {
    impl_->SyncIfNeeded(dirty_);
    ColliderSlot* s = collider.slot_;
    if (!s || !s->live || !s->btShape) return false;
    btCollisionObject shape;
    shape.setCollisionShape(s->btShape.get());
    // Where Bullet has the shape, so that this also checks the placement.
    if (s->own) {
        shape.setWorldTransform(s->own->object->getWorldTransform());
    } else {
        const btTransform& body = s->inBody->entry.object->getWorldTransform();
        shape.setWorldTransform(s->inBody->compound ? body * s->local : body);
    }
    btSphereShape ball(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&ball);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    struct Cb final : btCollisionWorld::ContactResultCallback {
        bool touching = false;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (cp.getDistance() <= 0) touching = true;
            return 0;
        }
    } cb;
    impl_->world.contactPairTest(&probe, &shape, cb);
    return cb.touching;
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }

uint64_t PhysicsWorld::ChangeStamp(uint32_t mask) {
    impl_->SyncIfNeeded(dirty_);
    uint64_t sum = 0;
    for (int i = 0; i < Layers::kCount; ++i) {
        if ((mask >> static_cast<unsigned>(i)) & 1u) sum += impl_->layerChanges[i];
    }
    return sum;
}

// ---- Queries ----

namespace {
bool HitsTriggers(QueryTriggerInteraction qti, bool global) {
    return qti == QueryTriggerInteraction::UseGlobal ? global : qti == QueryTriggerInteraction::Collide;
}
bool ValidRay(const Vector3& dir, float maxDistance) {
    return dir.SqrMagnitude() > 0 && !(maxDistance < 0) && !std::isnan(maxDistance);
}
}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance,
                                                uint32_t mask, QueryTriggerInteraction qti) {
    if (!ValidRay(dir, maxDistance)) return std::nullopt;
    impl_->SyncIfNeeded(dirty_);
    QueryHit best;
    best.distance = Mathf::Infinity;
    impl_->CastRay(origin, dir, maxDistance, mask, HitsTriggers(qti, queriesHitTriggers_), true,
                   [&](const QueryHit& h) {
                       if (h.distance < best.distance) best = h;
                   });
    if (!best.slot) return std::nullopt;
    return ToHit(best);
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, uint32_t mask,
                              QueryTriggerInteraction qti, std::vector<RaycastHit>& out) {
    if (!ValidRay(dir, maxDistance)) return;
    impl_->SyncIfNeeded(dirty_);
    auto& hits = impl_->scratch;
    hits.clear();
    impl_->CastRay(origin, dir, maxDistance, mask, HitsTriggers(qti, queriesHitTriggers_), false,
                   [&](const QueryHit& h) { hits.push_back(h); });
    std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) { return a.distance < b.distance; });
    for (const QueryHit& h : hits) out.push_back(ToHit(h));
}

int PhysicsWorld::RaycastNonAlloc(const Vector3& origin, const Vector3& dir, std::span<RaycastHit> results,
                                  float maxDistance, uint32_t mask, QueryTriggerInteraction qti) {
    if (results.empty() || !ValidRay(dir, maxDistance)) return 0;
    impl_->SyncIfNeeded(dirty_);
    auto& hits = impl_->scratch;
    hits.clear();
    impl_->CastRay(origin, dir, maxDistance, mask, HitsTriggers(qti, queriesHitTriggers_), false,
                   [&](const QueryHit& h) { hits.push_back(h); });
    size_t n = std::min(hits.size(), results.size());
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(n), hits.end(),
                      [](const QueryHit& a, const QueryHit& b) { return a.distance < b.distance; });
    for (size_t i = 0; i < n; ++i) results[i] = ToHit(hits[i]);
    return static_cast<int>(n);
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, uint32_t mask, QueryTriggerInteraction qti) {
    if (!(radius >= 0) || !std::isfinite(radius)) return false;
    impl_->SyncIfNeeded(dirty_);
    bool triggers = HitsTriggers(qti, queriesHitTriggers_);
    bool found = false;
    btVector3 e(radius, radius, radius);
    impl_->ForEachInBox(Bt(center) - e, Bt(center) + e, [&](const ColliderSlot& s) {
        found = Accepts(s, mask, triggers) && impl_->Overlaps(s, center, radius);
        return !found;
    });
    return found;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t mask, QueryTriggerInteraction qti,
                                 std::vector<Collider*>& out) {
    if (!(radius >= 0) || !std::isfinite(radius)) return;
    impl_->SyncIfNeeded(dirty_);
    bool triggers = HitsTriggers(qti, queriesHitTriggers_);
    btVector3 e(radius, radius, radius);
    impl_->ForEachInBox(Bt(center) - e, Bt(center) + e, [&](const ColliderSlot& s) {
        if (Accepts(s, mask, triggers) && impl_->Overlaps(s, center, radius)) out.push_back(s.collider);
        return true;
    });
}

void PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                                 uint32_t mask, QueryTriggerInteraction qti, std::vector<RaycastHit>& out) {
    if (!ValidRay(dir, maxDistance) || !(radius >= 0) || !std::isfinite(radius)) return;
    impl_->SyncIfNeeded(dirty_);
    Impl& m = *impl_;
    bool triggers = HitsTriggers(qti, queriesHitTriggers_);
    btScalar length = m.RayLength(origin, maxDistance, radius);
    std::vector<QueryHit> hits;
    m.WalkRay(origin, dir, radius, length, [&](const Entry& e, float&) {
        for (ColliderSlot* s : e.colliders) {
            if (!Accepts(*s, mask, triggers)) continue;
            if (m.Overlaps(*s, origin, radius)) {
                hits.push_back(QueryHit{s, 0.f, -dir, Vector3::Zero()});
                continue;
            }
            ShapeHit h;
            Vector3 point;
            if (s->shape.kind == WorldShape::Kind::Mesh) {
                if (!m.SweepMesh(*s, origin, radius, dir, length, h, point)) continue;
            } else {
                if (!detail::SphereCastShape(s->shape, origin, radius, dir, length, h)) continue;
                point = origin + dir * h.distance - h.normal * radius;
            }
            hits.push_back(QueryHit{s, h.distance, h.normal, point});
        }
    });
    std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) { return a.distance < b.distance; });
    for (const QueryHit& h : hits) out.push_back(ToHit(h));
}

// ---- Reference queries through Bullet's own narrow phase ----

namespace {

struct ReferenceRay final : btCollisionWorld::RayResultCallback {
    uint32_t mask = 0;
    bool triggers = false;
    bool all = false;
    std::vector<std::pair<ColliderSlot*, std::pair<btScalar, btVector3>>> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Entry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!e) return false;
        return std::any_of(e->colliders.begin(), e->colliders.end(),
                           [&](const ColliderSlot* s) { return Accepts(*s, mask, triggers); });
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const Entry* e = EntryOf(r.m_collisionObject);
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderSlot* s = Child(e, child);
        if (!s || !Accepts(*s, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            for (auto& h : hits) {
                if (h.first == s) {
                    if (r.m_hitFraction < h.second.first) h.second = {r.m_hitFraction, n};
                    return m_closestHitFraction;
                }
            }
            hits.push_back({s, {r.m_hitFraction, n}});
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, {s, {r.m_hitFraction, n}});
        return r.m_hitFraction;
    }
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::ReferenceRaycast(const Vector3& origin, const Vector3& dir, float maxDistance,
                                                         uint32_t mask, QueryTriggerInteraction qti) {
    if (!ValidRay(dir, maxDistance)) return std::nullopt;
    impl_->SyncIfNeeded(dirty_);
    btScalar length = impl_->RayLength(origin, maxDistance);
    ReferenceRay cb;
    cb.mask = mask;
    cb.triggers = HitsTriggers(qti, queriesHitTriggers_);
    cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    btVector3 from = Bt(origin);
    impl_->world.rayTest(from, from + Bt(dir) * length, cb);
    if (cb.hits.empty()) return std::nullopt;
    auto& [slot, fh] = cb.hits.front();
    float distance = fh.first * length;
    return ToHit(QueryHit{slot, distance, Ev(fh.second.normalized()), origin + dir * distance});
}

void PhysicsWorld::ReferenceRaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, uint32_t mask,
                                       QueryTriggerInteraction qti, std::vector<RaycastHit>& out) {
    if (!ValidRay(dir, maxDistance)) return;
    impl_->SyncIfNeeded(dirty_);
    btScalar length = impl_->RayLength(origin, maxDistance);
    ReferenceRay cb;
    cb.mask = mask;
    cb.triggers = HitsTriggers(qti, queriesHitTriggers_);
    cb.all = true;
    cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    btVector3 from = Bt(origin);
    impl_->world.rayTest(from, from + Bt(dir) * length, cb);
    std::vector<QueryHit> hits;
    for (auto& [slot, fh] : cb.hits) {
        float distance = fh.first * length;
        hits.push_back(QueryHit{slot, distance, Ev(fh.second.normalized()), origin + dir * distance});
    }
    std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) { return a.distance < b.distance; });
    for (const QueryHit& h : hits) out.push_back(ToHit(h));
}

void PhysicsWorld::ReferenceOverlapSphere(const Vector3& center, float radius, uint32_t mask,
                                          QueryTriggerInteraction qti, std::vector<Collider*>& out) {
    if (!(radius >= 0) || !std::isfinite(radius)) return;
    impl_->SyncIfNeeded(dirty_);
    btSphereShape ball(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&ball);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    struct Cb final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        uint32_t mask = 0;
        bool triggers = false;
        std::vector<Collider*>* out = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Entry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return e && std::any_of(e->colliders.begin(), e->colliders.end(),
                                    [&](const ColliderSlot* s) { return Accepts(*s, mask, triggers); });
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
            bool probeFirst = w0->getCollisionObject() == probe;
            const Entry* e = EntryOf((probeFirst ? w1 : w0)->getCollisionObject());
            // Only the compound side sets an index (the probe's stays -1), and Bullet may report it on either side.
            ColliderSlot* s = Child(e, std::max(index0, index1));
            if (s && Accepts(*s, mask, triggers) && std::find(out->begin(), out->end(), s->collider) == out->end()) {
                out->push_back(s->collider);
            }
            return 0;
        }
    } cb;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = HitsTriggers(qti, queriesHitTriggers_);
    cb.out = &out;
    impl_->world.contactTest(&probe, cb);
}

}  // namespace engine

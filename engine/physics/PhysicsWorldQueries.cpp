// The physics world's queries: the engine's own over the broadphase, and Bullet's narrow phase for reference.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ReferenceQueries.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using detail::Accepts;
using detail::BroadphaseQuery;
using detail::Bt;
using detail::Child;
using detail::ColliderSlot;
using detail::Entry;
using detail::EntryOf;
using detail::Ev;
using detail::QueryHit;
using detail::ShapeHit;
using detail::ToHit;
using detail::WorldShape;

namespace {

// An explicit Ignore or Collide overrides the world's setting; Ignore gives false even when global
// is true.
bool HitsTriggers(QueryTriggerInteraction qti, bool global) {
    return qti == QueryTriggerInteraction::UseGlobal ? global : qti == QueryTriggerInteraction::Collide;
}
// Rejects a zero or NaN direction and a negative or NaN distance; 0 and infinity pass. NaN needs
// its own test because it is not less than 0. Length is not checked: callers must pass a unit
// direction, or the distances and points computed from it would be off.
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
    // Passes true where the two list queries below pass false. The visitor compares distances
    // itself, so it does not rely on the order of the reports; on a tie the first one stays.
    impl_->queries.CastRay(origin, dir, maxDistance, mask, HitsTriggers(qti, queriesHitTriggers_), true,
                           [&](const QueryHit& h) {
                               if (h.distance < best.distance) best = h;
                           });
    // The slot is still null when nothing was reported, which tells a miss from a hit.
    if (!best.slot) return std::nullopt;
    return ToHit(best);
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, uint32_t mask,
                              QueryTriggerInteraction qti, std::vector<RaycastHit>& out) {
    if (!ValidRay(dir, maxDistance)) return;
    impl_->SyncIfNeeded(dirty_);
    // The scratch list is shared by the ray queries and keeps its capacity between calls, so its
    // contents last only until the next one. Hits are sorted in this smaller form and converted
    // afterwards, which leaves earlier elements of out untouched.
    auto& hits = impl_->scratch;
    hits.clear();
    impl_->queries.CastRay(origin, dir, maxDistance, mask, HitsTriggers(qti, queriesHitTriggers_), false,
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
    impl_->queries.CastRay(origin, dir, maxDistance, mask, HitsTriggers(qti, queriesHitTriggers_), false,
                           [&](const QueryHit& h) { hits.push_back(h); });
    // Every hit is collected before cutting down, since one found late may be the nearest. With 10
    // hits and room for 4, n is 4: only the nearest 4 are put in order and converted, and the
    // other 6 are dropped.
    size_t n = std::min(hits.size(), results.size());
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(n), hits.end(),
                      [](const QueryHit& a, const QueryHit& b) { return a.distance < b.distance; });
    for (size_t i = 0; i < n; ++i) results[i] = ToHit(hits[i]);
    return static_cast<int>(n);
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, uint32_t mask, QueryTriggerInteraction qti) {
    // The negated comparison also turns away NaN. A radius of 0 is allowed and tests a single
    // point.
    if (!(radius >= 0) || !std::isfinite(radius)) return false;
    impl_->SyncIfNeeded(dirty_);
    bool triggers = HitsTriggers(qti, queriesHitTriggers_);
    bool found = false;
    // The box around the sphere only picks candidates: center (1,2,3) with radius 2 gives (-1,0,1)
    // to (3,4,5). A collider in a corner of that box may still miss the sphere, so Overlaps
    // decides.
    btVector3 e(radius, radius, radius);
    impl_->queries.ForEachInBox(Bt(center) - e, Bt(center) + e, [&](const ColliderSlot& s) {
        // Each call overwrites found, but a true is never lost, because returning false ends the
        // walk at the first match.
        found = Accepts(s, mask, triggers) && BroadphaseQuery::Overlaps(s, center, radius);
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
    impl_->queries.ForEachInBox(Bt(center) - e, Bt(center) + e, [&](const ColliderSlot& s) {
        // Unlike CheckSphere this goes on after a match. Colliders are appended in the order of
        // the walk, not by distance.
        if (Accepts(s, mask, triggers) && BroadphaseQuery::Overlaps(s, center, radius)) out.push_back(s.collider);
        return true;
    });
}

void PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                                 uint32_t mask, QueryTriggerInteraction qti, std::vector<RaycastHit>& out) {
    if (!ValidRay(dir, maxDistance) || !(radius >= 0) || !std::isfinite(radius)) return;
    impl_->SyncIfNeeded(dirty_);
    Impl& m = *impl_;
    bool triggers = HitsTriggers(qti, queriesHitTriggers_);
    btScalar length = m.queries.RayLength(origin, maxDistance, radius);
    std::vector<QueryHit> hits;
    m.queries.WalkRay(origin, dir, radius, length, [&](const Entry& e, float&) {
        // One entry can hold several colliders of the same body, so each is filtered and swept on
        // its own and can give its own hit.
        for (ColliderSlot* s : e.colliders) {
            if (!Accepts(*s, mask, triggers)) continue;
            // Must come before the sweep: a sphere that already overlaps has no first contact to
            // find, so it gets the fixed start values and skips the rest.
            if (BroadphaseQuery::Overlaps(*s, origin, radius)) {
                hits.push_back(QueryHit{s, 0.f, -dir, Vector3::Zero()});
                continue;
            }
            ShapeHit h;
            Vector3 point;
            // A mesh sweep reports its own contact point, while for the other shapes it is worked
            // out from the sphere's center at impact.
            if (s->shape.kind == WorldShape::Kind::Mesh) {
                if (!BroadphaseQuery::SweepMesh(*s, origin, radius, dir, length, h, point)) continue;
            } else {
                if (!detail::SphereCastShape(s->shape, origin, radius, dir, length, h)) continue;
                // Goes from the center at impact back along the normal by one radius. From the
                // origin along (1,0,0) with radius 1, a wall at x = 5 with normal (-1,0,0) is met
                // at distance 4; the center is then (4,0,0) and the point (5,0,0).
                point = origin + dir * h.distance - h.normal * radius;
            }
            hits.push_back(QueryHit{s, h.distance, h.normal, point});
        }
    });
    std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) { return a.distance < b.distance; });
    for (const QueryHit& h : hits) out.push_back(ToHit(h));
}

namespace {

// Collects the results of Bullet's own ray test in one of two ways: just the nearest hit, or with
// all set the nearest hit of each collider. It stores fractions of the ray's length and
// world-space normals, which the callers turn into distances and points.
struct ReferenceRay final : btCollisionWorld::RayResultCallback {
    uint32_t mask = 0;
    bool triggers = false;
    bool all = false;
    std::vector<std::pair<ColliderSlot*, std::pair<btScalar, btVector3>>> hits;

    // Replaces Bullet's default group and mask filter. An object passes if at least one of its
    // colliders is accepted, so the collider actually hit must be checked again in
    // addSingleResult.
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
        // Returning the unchanged fraction keeps the ray at its present length, so a rejected
        // collider does not hide those behind it.
        if (!s || !Accepts(*s, mask, triggers)) return m_closestHitFraction;
        // A normal is a direction, so a local one is turned by the rotation alone, without the
        // object's position.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            // One collider can be reported several times, for example by several triangles of a
            // mesh. Only its smallest fraction stays: 0.6 followed by 0.2 leaves 0.2. The ray is
            // not shortened in this mode, or colliders further along would be lost.
            for (auto& h : hits) {
                if (h.first == s) {
                    if (r.m_hitFraction < h.second.first) h.second = {r.m_hitFraction, n};
                    return m_closestHitFraction;
                }
            }
            hits.push_back({s, {r.m_hitFraction, n}});
            return m_closestHitFraction;
        }
        // Shortening the ray makes Bullet pass over anything further away, so each new report is
        // nearer than the last and can simply replace it.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, {s, {r.m_hitFraction, n}});
        return r.m_hitFraction;
    }
};

}  // namespace

// Answers the same question as PhysicsWorld::Raycast through Bullet's rayTest, after the same sync
// and with the same filters, so that the two results can be compared.
std::optional<RaycastHit> ReferenceQueries::Raycast(PhysicsWorld& world, const Vector3& origin, const Vector3& dir,
                                                    float maxDistance, uint32_t mask, QueryTriggerInteraction qti) {
    if (!ValidRay(dir, maxDistance)) return std::nullopt;
    world.impl_->SyncIfNeeded(world.dirty_);
    // Bullet takes a ray as two end points, so even an infinite maxDistance has to become a finite
    // length here.
    btScalar length = world.impl_->queries.RayLength(origin, maxDistance);
    ReferenceRay cb;
    cb.mask = mask;
    cb.triggers = HitsTriggers(qti, world.queriesHitTriggers_);
    // Makes Bullet ignore triangles that the ray meets from behind.
    cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    btVector3 from = Bt(origin);
    world.impl_->world.rayTest(from, from + Bt(dir) * length, cb);
    if (cb.hits.empty()) return std::nullopt;
    auto& [slot, fh] = cb.hits.front();
    // Fractions are relative to the length given to rayTest, not to maxDistance: 0.25 of a length
    // of 40 is a distance of 10.
    float distance = fh.first * length;
    return ToHit(QueryHit{slot, distance, Ev(fh.second.normalized()), origin + dir * distance});
}

void ReferenceQueries::RaycastAll(PhysicsWorld& world, const Vector3& origin, const Vector3& dir, float maxDistance,
                                  uint32_t mask, QueryTriggerInteraction qti, std::vector<RaycastHit>& out) {
    if (!ValidRay(dir, maxDistance)) return;
    world.impl_->SyncIfNeeded(world.dirty_);
    btScalar length = world.impl_->queries.RayLength(origin, maxDistance);
    ReferenceRay cb;
    cb.mask = mask;
    cb.triggers = HitsTriggers(qti, world.queriesHitTriggers_);
    // Switches the callback to one hit per collider; without it only the nearest would be left.
    cb.all = true;
    cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    btVector3 from = Bt(origin);
    world.impl_->world.rayTest(from, from + Bt(dir) * length, cb);
    std::vector<QueryHit> hits;
    for (auto& [slot, fh] : cb.hits) {
        float distance = fh.first * length;
        hits.push_back(QueryHit{slot, distance, Ev(fh.second.normalized()), origin + dir * distance});
    }
    // Bullet reports objects in no useful order, so the list is sorted before it is appended to
    // out.
    std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) { return a.distance < b.distance; });
    for (const QueryHit& h : hits) out.push_back(ToHit(h));
}

void ReferenceQueries::OverlapSphere(PhysicsWorld& world, const Vector3& center, float radius, uint32_t mask,
                                     QueryTriggerInteraction qti, std::vector<Collider*>& out) {
    if (!(radius >= 0) || !std::isfinite(radius)) return;
    world.impl_->SyncIfNeeded(world.dirty_);
    btSphereShape ball(radius);
    // The probe is never added to the world; it lives on the stack for this one test, and so does
    // the shape it points to.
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
            // A positive distance is a gap between the surfaces. Exactly 0 counts as touching.
            if (cp.getDistance() > 0) return 0;
            // Bullet may hand over the pair in either order, so the probe is identified by its
            // address and the other side is the collider's object.
            bool probeFirst = w0->getCollisionObject() == probe;
            const Entry* e = EntryOf((probeFirst ? w1 : w0)->getCollisionObject());
            // Only the compound side sets an index (the probe's stays -1), and Bullet may report it on either side.
            ColliderSlot* s = Child(e, std::max(index0, index1));
            // The index may name a collider that the filter rejects, in an object let through for
            // another one. The search is needed because one collider can give several contact
            // points; it also covers what out held before the call.
            if (s && Accepts(*s, mask, triggers) && std::find(out->begin(), out->end(), s->collider) == out->end()) {
                out->push_back(s->collider);
            }
            return 0;
        }
    } cb;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = HitsTriggers(qti, world.queriesHitTriggers_);
    cb.out = &out;
    world.impl_->world.contactTest(&probe, cb);
}

// Tests the sphere against this one collider, without any layer or trigger filter. A collider that
// has no slot, is not live or has no Bullet shape touches nothing.
bool ReferenceQueries::SphereTouches(PhysicsWorld& world, const Collider& collider, const Vector3& center,
                                     float radius) {
    world.impl_->SyncIfNeeded(world.dirty_);
    ColliderSlot* s = collider.slot_;
    if (!s || !s->live || !s->btShape) return false;
    btCollisionObject shape;
    // The shape is only borrowed: the slot goes on owning it after the temporary object is gone.
    shape.setCollisionShape(s->btShape.get());
    // Where Bullet has the shape, so that this also checks the placement.
    if (s->own) {
        shape.setWorldTransform(s->own->object->getWorldTransform());
    } else {
        const btTransform& body = s->inBody->entry.object->getWorldTransform();
        // In a compound the collider sits at its local pose within the body: a body at (0,2,0) and
        // a local position of (1,0,0), both unrotated, give (1,2,0). Otherwise the shape is the
        // body's own and shares its pose.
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
            // Same rule as in OverlapSphere: contact at distance 0 counts. One such point is
            // enough, and later points with a gap do not reset the flag.
            if (cp.getDistance() <= 0) touching = true;
            return 0;
        }
    } cb;
    world.impl_->world.contactPairTest(&probe, &shape, cb);
    return cb.touching;
}

}  // namespace engine

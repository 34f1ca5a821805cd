/*
 * Tests single colliders for the broadphase queries and converts their results. Meshes go through
 * Bullet's triangle routines in the collider's pose, and the other shapes in an overlap test go to
 * the closed-form geometry functions. Bullet reports a hit as a fraction of the ray, which is
 * multiplied by the length here, so directions must have unit length for distances to come out in
 * world units.
 */
#include "engine/physics/detail/BroadphaseQuery.h"

#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

RaycastHit ToHit(const QueryHit& q) {
    RaycastHit h;
    h.point = q.point;
    h.normal = q.normal;
    h.distance = q.distance;
    h.collider = q.slot->collider;
    h.rigidbody = q.slot->body;
    // A collider that belongs to a body reports the body's transform, otherwise its own.
    h.transform = q.slot->body ? q.slot->body->GetTransform() : q.slot->collider->GetTransform();
    return h;
}

btScalar BroadphaseQuery::RayLength(const Vector3& origin, float maxDistance, float extra) const {
    // A finite length passes through unchanged, even zero or a negative one, which CastRay then
    // turns away.
    if (std::isfinite(maxDistance)) return maxDistance;
    btVector3 lo, hi;
    broadphase_.getBroadphaseAabb(lo, hi);
    btVector3 center = (lo + hi) * 0.5f;
    // The distance to the center plus half the diagonal reaches the farthest corner from wherever
    // the ray starts. For a box from -1 to 1 on each axis and an origin 10 from its center, that
    // is 10 + 1.73 + 1 = 12.73 with no extra.
    return (Bt(origin) - center).length() + (hi - lo).length() * 0.5f + extra + 1.f;
}

bool BroadphaseQuery::RayMesh(const ColliderSlot& s, const Vector3& origin, const Vector3& dir, float maxDistance,
                              ShapeHit& hit) {
    btVector3 from = Bt(origin);
    btVector3 to = Bt(origin + dir * maxDistance);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    // With back faces skipped, a ray that starts inside a closed mesh does not hit it on the way
    // out.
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

bool BroadphaseQuery::SphereOverlapsMesh(const ColliderSlot& s, const Vector3& center, float radius) {
    struct Probe final : btTriangleCallback {
        btVector3 c;
        btScalar r2;
        bool found = false;
        void processTriangle(btVector3* t, int, int) override {
            // Bullet's triangle callback has no way to stop the walk, so after the first touch the
            // rest are passed over cheaply.
            if (found) return;
            Vector3 p = detail::ClosestPointOnTriangle(Ev(c), Ev(t[0]), Ev(t[1]), Ev(t[2]));
            if ((Bt(p) - c).length2() <= r2) found = true;
        }
    } probe;
    const btTransform& pose = s.pose;
    // The triangles are in the mesh's local space, so the center is brought there. The pose only
    // rotates and moves, which leaves the radius valid.
    probe.c = pose.invXform(Bt(center));
    probe.r2 = radius * radius;
    btVector3 e(radius, radius, radius);
    // The cast holds only for a mesh shape, which Overlaps checks before it calls this.
    static_cast<const btConcaveShape*>(s.btShape.get())->processAllTriangles(&probe, probe.c - e, probe.c + e);
    return probe.found;
}

bool BroadphaseQuery::Overlaps(const ColliderSlot& s, const Vector3& center, float radius) {
    return s.shape.kind == WorldShape::Kind::Mesh ? SphereOverlapsMesh(s, center, radius)
                                                  : detail::SphereOverlaps(s.shape, center, radius);
}

bool BroadphaseQuery::SweepMesh(const ColliderSlot& s, const Vector3& origin, float radius, const Vector3& dir,
                                float length, ShapeHit& hit, Vector3& point) {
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
    // A fraction of 0.25 on a sweep of length 20 means the ball's center travelled 5.
    hit.distance = cb.m_closestHitFraction * length;
    hit.normal = Ev(cb.m_hitNormalWorld.normalized());
    point = Ev(cb.m_hitPointWorld);
    return true;
}

}  // namespace engine::detail

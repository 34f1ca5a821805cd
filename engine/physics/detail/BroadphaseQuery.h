#pragma once

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/Slots.h"

namespace engine::detail {

/// A collider a query met: where and how far along.
struct QueryHit {
    ColliderSlot* slot = nullptr;
    float distance = 0;
    Vector3 normal;
    Vector3 point;
};

/// The hit as queries report it.
RaycastHit ToHit(const QueryHit& q);

/// Queries over Bullet's broadphase trees with the engine's exact shape tests (Bullet's own for meshes).
class BroadphaseQuery {
public:
    explicit BroadphaseQuery(btDbvtBroadphase& broadphase) : broadphase_(broadphase) {}

    /// A finite length that reaches past everything in the world.
    btScalar RayLength(const Vector3& origin, float maxDistance, float extra = 0) const;
    // Exact tests of one collider; meshes go through Bullet's triangle queries.
    static bool RayMesh(const ColliderSlot& s, const Vector3& origin, const Vector3& dir, float maxDistance,
                        ShapeHit& hit);
    static bool SphereOverlapsMesh(const ColliderSlot& s, const Vector3& center, float radius);
    static bool Overlaps(const ColliderSlot& s, const Vector3& center, float radius);
    static bool SweepMesh(const ColliderSlot& s, const Vector3& origin, float radius, const Vector3& dir, float length,
                          ShapeHit& hit, Vector3& point);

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
        for (const btDbvt& set : broadphase_.m_sets) {
            float t;
            if (!set.m_root || !enter(set.m_root, t)) continue;
            stack_.clear();
            stack_.push_back(set.m_root);
            while (!stack_.empty()) {
                const btDbvtNode* n = stack_.back();
                stack_.pop_back();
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
                    stack_.push_back(aFirst ? n->childs[1] : n->childs[0]);
                    stack_.push_back(aFirst ? n->childs[0] : n->childs[1]);
                } else if (a) {
                    stack_.push_back(n->childs[0]);
                } else if (b) {
                    stack_.push_back(n->childs[1]);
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
        for (const btDbvt& set : broadphase_.m_sets) {
            if (!set.m_root) continue;
            stack_.clear();
            stack_.push_back(set.m_root);
            while (!stack_.empty()) {
                const btDbvtNode* n = stack_.back();
                stack_.pop_back();
                const btVector3& nlo = n->volume.Mins();
                const btVector3& nhi = n->volume.Maxs();
                if (nlo.x() > hi.x() || nhi.x() < lo.x() || nlo.y() > hi.y() || nhi.y() < lo.y() || nlo.z() > hi.z() ||
                    nhi.z() < lo.z()) {
                    continue;
                }
                if (n->isinternal()) {
                    stack_.push_back(n->childs[0]);
                    stack_.push_back(n->childs[1]);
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

private:
    btDbvtBroadphase& broadphase_;
    std::vector<const btDbvtNode*> stack_;
};

}  // namespace engine::detail

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class PhysicsWorld;

/// The world's queries answered through Bullet's own narrow phase, for tests to check the exact queries against and
/// for benchmarks to compare speed with. The game never uses them.
struct ReferenceQueries {
    static std::optional<RaycastHit> Raycast(PhysicsWorld& world, const Vector3& origin, const Vector3& dir,
                                             float maxDistance, uint32_t mask, QueryTriggerInteraction qti);
    static void RaycastAll(PhysicsWorld& world, const Vector3& origin, const Vector3& dir, float maxDistance,
                           uint32_t mask, QueryTriggerInteraction qti, std::vector<RaycastHit>& out);
    /// Whether a sphere touches one collider, by Bullet's narrow phase on that collider's shape alone.
    static bool SphereTouches(PhysicsWorld& world, const Collider& collider, const Vector3& center, float radius);
    static void OverlapSphere(PhysicsWorld& world, const Vector3& center, float radius, uint32_t mask,
                              QueryTriggerInteraction qti, std::vector<Collider*>& out);
};

}  // namespace engine

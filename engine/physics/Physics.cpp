/*
 * Static front for physics queries and layer settings. Queries go to the current PhysicsWorld,
 * with separately given directions normalised on the way and list results gathered in a local
 * vector that is returned. Layer collision rules are kept in Layers rather than in the world;
 * there the stored flag means "collide", so the ignore calls invert it.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Looked up on every call and not cached, so a query goes to whichever world is current at that
// moment.
PhysicsWorld& World() { return PhysicsWorld::Current(); }
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           uint32_t layerMask, QueryTriggerInteraction qti) {
    // (0, 0, 5) reaches the world as (0, 0, 1), so the length of the argument has no effect. A
    // direction of length 1e-5 or less becomes the zero vector.
    return World().Raycast(origin, direction.Normalized(), maxDistance, layerMask, qti);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                           QueryTriggerInteraction qti) {
    // The ray's direction is passed on just as the Ray holds it.
    return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, qti);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction qti) {
    std::vector<RaycastHit> out;
    World().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, qti, out);
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction qti) {
    std::vector<RaycastHit> out;
    World().RaycastAll(origin, direction.Normalized(), maxDistance, layerMask, qti, out);
    return out;
}

// Writes into storage owned by the caller, avoiding the vector that RaycastAll builds on each
// call.
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, uint32_t layerMask,
                             QueryTriggerInteraction qti) {
    return World().RaycastNonAlloc(ray.origin, ray.direction, results, maxDistance, layerMask, qti);
}

bool Physics::CheckSphere(const Vector3& center, float radius, uint32_t layerMask, QueryTriggerInteraction qti) {
    return World().CheckSphere(center, radius, layerMask, qti);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction qti) {
    std::vector<Collider*> out;
    World().OverlapSphere(center, radius, layerMask, qti, out);
    return out;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, uint32_t layerMask, QueryTriggerInteraction qti) {
    std::vector<RaycastHit> out;
    // Normalises as the origin and direction raycasts do; the radius is passed unchanged.
    World().SphereCastAll(origin, radius, direction.Normalized(), maxDistance, layerMask, qti, out);
    return out;
}

uint64_t Physics::ChangeStamp(uint32_t layerMask) { return World().ChangeStamp(layerMask); }
bool Physics::QueriesHitTriggers() { return World().QueriesHitTriggers(); }
void Physics::QueriesHitTriggers(bool value) { World().QueriesHitTriggers(value); }

// Both layers are checked before anything is stored, so a bad pair such as (3, 32) is logged and
// leaves the rules as they were.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= Layers::kCount || layer2 < 0 || layer2 >= Layers::kCount) {
        Log::Error("Layer numbers must be in 0..31: " + std::to_string(layer1) + ", " + std::to_string(layer2));
        return;
    }
    // Inverted: ignore = true stores collide = false.
    Layers::SetCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !Layers::Collide(layer1, layer2); }

// Sizes are checked before the first write, so a refused configuration alters neither names nor
// rules. Shorter lists are allowed: layers past the end of names are not renamed.
bool Physics::ConfigureLayers(std::span<const std::string> names, std::span<const uint32_t> collisionRows) {
    if (names.size() > static_cast<size_t>(Layers::kCount) ||
        collisionRows.size() > static_cast<size_t>(Layers::kCount)) {
        Log::Error("There are 32 layers; the settings name " + std::to_string(names.size()) + " and give " +
                   std::to_string(collisionRows.size()) + " collision rows");
        return false;
    }
    for (size_t i = 0; i < names.size(); ++i) Layers::SetName(static_cast<int>(i), names[i]);
    for (size_t i = 0; i < collisionRows.size(); ++i) {
        for (int j = 0; j < Layers::kCount; ++j) {
            // Bit j of row i says whether layers i and j collide. A row 0 of 5 (binary 101) turns
            // collision on with layers 0 and 2 and off with the others, because clear bits are
            // written too.
            Layers::SetCollide(static_cast<int>(i), j, (collisionRows[i] >> static_cast<unsigned>(j)) & 1u);
        }
    }
    return true;
}

}  // namespace engine

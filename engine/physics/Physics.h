#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// The rigid body's transform when the collider has one, else the collider's.
    Transform* transform = nullptr;
};

/// Whether a query sees trigger colliders; UseGlobal follows Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Queries and settings of the current engine's physics world. Queries see every collider where its
/// transform is now, and skip disabled colliders and inactive objects. Directions need not be unit length.
class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    /// Every layer but "Ignore Raycast" (layer 2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = Mathf::Infinity,
                                             uint32_t layerMask = kDefaultRaycastLayers,
                                             QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                                             uint32_t layerMask = kDefaultRaycastLayers,
                                             QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray (one hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity,
                                              uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    /// Writes the nearest hits into results (as many as fit, nearest first) and returns how many; allocates
    /// nothing once warm.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                               uint32_t layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);

    /// Whether a sphere touches or overlaps any collider.
    static bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask = kAllLayers,
                            QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = kAllLayers,
                                                QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
    /// A sphere swept along the direction: every collider it meets (one hit each), nearest first. Colliders the
    /// sphere overlaps at the start get distance 0, the zero vector as point and the normal against the sweep.
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance = Mathf::Infinity, uint32_t layerMask = kAllLayers,
                                                 QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);

    /// Grows whenever a collider of the masked layers is added, removed, moved, reshaped, enabled, disabled, or
    /// changes layer or trigger flag: with the same stamp (and settings) a query answers as it did before.
    static uint64_t ChangeStamp(uint32_t layerMask);

    /// The default of queries for trigger colliders; true unless changed.
    static bool QueriesHitTriggers();
    static void QueriesHitTriggers(bool value);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Fills the layer table from settings: up to 32 names (index = layer; empty names leave a layer unnamed) and
    /// optionally one collision row per layer (bit j of row i: layers i and j collide). False with a logged error,
    /// and nothing changed, when there are more than 32 of either.
    static bool ConfigureLayers(std::span<const std::string> names, std::span<const uint32_t> collisionRows = {});
};

}  // namespace engine

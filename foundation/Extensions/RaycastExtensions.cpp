/*
 * Sweeps a sphere through the scene and keeps the hits whose contact point lies close enough in
 * angle to the sweep direction. The sphere starts from a shifted point, but the angle is measured
 * from the caller's origin.
 */
#include "foundation/Extensions/RaycastExtensions.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <cstdint>

namespace {

/// Degrees between two vectors; 0 when either is (nearly) zero.
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
    const float root = static_cast<float>(std::sqrt(static_cast<double>(a.SqrMagnitude() * b.SqrMagnitude())));
    if (root < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 or -1, where acos gives NaN.
    const float cosine = engine::Mathf::Clamp(engine::Vector3::Dot(a, b) / root, -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(cosine))) * 57.29578f;
}

}  // namespace

std::vector<engine::RaycastHit> RaycastExtensions::ConeCastAll(const engine::Vector3& origin,
                                                               const engine::Vector3& direction, float coneAngle,
                                                               float maxRadius, float maxDistance, int layerMask) {
    const engine::Vector3 start = origin - engine::Vector3(0.0f, 0.0f, maxRadius);
    std::vector<engine::RaycastHit> hits =
        engine::Physics::SphereCastAll(start, maxRadius, direction, maxDistance, static_cast<uint32_t>(layerMask));
    std::vector<engine::RaycastHit> kept;
    for (const engine::RaycastHit& hit : hits) {
        // The bound is strict. A hit point lying on the origin measures 0 degrees, so any positive
        // coneAngle keeps it.
        if (AngleBetween(direction, hit.point - origin) < coneAngle) kept.push_back(hit);
    }
    return kept;
}

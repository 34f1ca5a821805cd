#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

#include <vector>

/// Cone casts built from a sphere cast.
class RaycastExtensions {
public:
    /// Hits of a sphere of maxRadius swept along direction from origin moved back by maxRadius along world z,
    /// kept when the angle between direction and (hit point - origin) is below coneAngle (the cone's
    /// half-angle, in degrees). In the sweep's order; empty when nothing is hit.
    static std::vector<engine::RaycastHit> ConeCastAll(const engine::Vector3& origin, const engine::Vector3& direction,
                                                       float coneAngle, float maxRadius,
                                                       float maxDistance = engine::Mathf::Infinity, int layerMask = -5);
};

#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

/// A primitive collider placed in the world, ready for exact tests. Rays and sweeps take a unit direction.
struct WorldShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Quaternion rotation;
    /// Box: world directions of the local axes.
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 halfExtents;
    float radius = 0;
    /// Capsule: the ends of the core segment (equal for a capsule that is all caps).
    Vector3 a, b;
};

struct ShapeHit {
    float distance = 0;
    Vector3 normal;
};

/// Ray against a primitive: the entry point within maxDistance. A ray starting inside a shape does not hit it.
bool RaySphere(const Vector3& center, float radius, const Vector3& origin, const Vector3& dir, float maxDistance,
               ShapeHit& hit);
bool RayCapsule(const Vector3& a, const Vector3& b, float radius, const Vector3& origin, const Vector3& dir,
                float maxDistance, ShapeHit& hit);
bool RayBox(const WorldShape& box, const Vector3& halfExtents, const Vector3& origin, const Vector3& dir,
            float maxDistance, ShapeHit& hit);
bool RayShape(const WorldShape& shape, const Vector3& origin, const Vector3& dir, float maxDistance, ShapeHit& hit);

/// Closest point of the primitive to p (p itself when inside).
Vector3 ClosestPoint(const WorldShape& shape, const Vector3& p);
/// Touching counts as overlapping.
bool SphereOverlaps(const WorldShape& shape, const Vector3& center, float radius);

/// A sphere swept along dir: the distance the centre travels before it touches the shape, with the normal of the
/// shape's surface there. The caller handles a sphere that overlaps the shape at the start.
bool SphereCastShape(const WorldShape& shape, const Vector3& origin, float radius, const Vector3& dir,
                     float maxDistance, ShapeHit& hit);

Bounds ShapeBounds(const WorldShape& shape);

Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p);
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);

}  // namespace engine::detail

/*
 * Answers point, box and ray queries against an axis-aligned box by comparing its minimum and
 * maximum corners one axis at a time.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <utility>

namespace engine {

bool Bounds::Contains(const Vector3& p) const {
    Vector3 lo = Min();
    Vector3 hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& b) const {
    Vector3 lo = Min();
    Vector3 hi = Max();
    Vector3 blo = b.Min();
    Vector3 bhi = b.Max();
    // Boxes overlap only when their intervals overlap on all three axes; one separated axis is
    // enough to fail.
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
}

float Bounds::SqrDistance(const Vector3& point) const {
    Vector3 d = point - ClosestPoint(point);
    return d.SqrMagnitude();
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    Vector3 lo = Min();
    Vector3 hi = Max();
    auto clamp = [](float v, float a, float b) { return v < a ? a : (v > b ? b : v); };
    return {clamp(point.x, lo.x, hi.x), clamp(point.y, lo.y, hi.y), clamp(point.z, lo.z, hi.z)};
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
    Vector3 lo = Min();
    Vector3 hi = Max();
    // Starting at 0 rather than minus infinity rejects boxes behind the origin and makes an origin
    // inside the box return 0.
    float tNear = 0.0f;
    float tFar = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis];
        float d = ray.direction[axis];
        // Handled apart because an origin exactly on a face would make the division below 0 / 0.
        if (d == 0.0f) {
            // Parallel to this slab: either always inside it or never.
            if (o < lo[axis] || o > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        // A negative direction meets the high face first: o = 4, d = -1 and a slab from 1 to 3
        // give 3 and 1, swapped to 1 and 3.
        if (t0 > t1) std::swap(t0, t1);
        tNear = t0 > tNear ? t0 : tNear;
        tFar = t1 < tFar ? t1 : tFar;
        if (tNear > tFar) return std::nullopt;
    }
    return tNear;
}

}  // namespace engine

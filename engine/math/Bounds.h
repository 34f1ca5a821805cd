#pragma once

#include <optional>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Axis-aligned box. All tests include the faces.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void Size(const Vector3& size) { extents = size * 0.5f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    constexpr void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }
    constexpr void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    /// Grows the size by amount on every axis (half on each side).
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& b) const;
    /// Squared distance from the point to the box; 0 inside.
    float SqrDistance(const Vector3& point) const;
    /// The point itself when inside.
    Vector3 ClosestPoint(const Vector3& point) const;
    /// Distance along the ray to where it enters the box; 0 when the origin is inside, nullopt on a miss.
    std::optional<float> IntersectRay(const Ray& ray) const;

    /// Exact.
    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return Vector3::Equals(a.center, b.center) && Vector3::Equals(a.extents, b.extents);
    }
};

}  // namespace engine

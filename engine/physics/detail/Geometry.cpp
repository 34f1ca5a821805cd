/*
 * Computes ray hits, sphere sweeps, closest points, overlaps and bounds for boxes, spheres and
 * capsules in closed form. The functions take the engine's float vectors, do the delicate
 * arithmetic in double and round the result back. Sweeps and overlaps are reduced to simpler
 * questions about a ray or a point against a shape grown by the radius. The ray tests expect a
 * unit direction, report nothing when the origin is already in the shape, and write the hit only
 * when they return true. Meshes are not solved here and get a neutral answer.
 */
#include "engine/physics/detail/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

// The exact tests run in double: far rays and grazing hits lose too much in float, and the cost is the same.
struct D3 {
    double x = 0, y = 0, z = 0;
    D3() = default;
    D3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    D3(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: implicit on purpose
    Vector3 F() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    friend D3 operator+(const D3& a, const D3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend D3 operator-(const D3& a, const D3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend D3 operator*(const D3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
};

double Dot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Unit(const D3& v) {
    double len = std::sqrt(Dot(v, v));
    // A zero vector stays zero instead of becoming NaN through the division.
    return len > 0 ? (v * (1.0 / len)).F() : Vector3::Zero();
}

D3 ClosestOnSegment(const D3& a, const D3& b, const D3& p) {
    D3 ab = b - a;
    double len2 = Dot(ab, ab);
    // Coinciding ends would divide zero by zero, so the segment is treated as a point.
    if (len2 <= 0) return a;
    // Clamping keeps the result between the ends. With a at 0, b at 4 and p at 5 along one axis,
    // 20 / 16 = 1.25 becomes 1, which gives b.
    double t = std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0);
    return a + ab * t;
}

bool RaySphereD(const D3& center, double radius, const D3& origin, const D3& dir, double maxDistance, ShapeHit& hit) {
    D3 oc = origin - center;
    double c = Dot(oc, oc) - radius * radius;
    // c is the squared distance to the center less the squared radius, so zero or less means the
    // origin is on or in the sphere.
    if (c <= 0) return false;
    double b = Dot(oc, dir);
    // From outside, a direction that does not approach the center can never reach the sphere.
    if (b >= 0) return false;
    // The discriminant comes from the ray's perpendicular offset to the center. Computing b * b -
    // c instead would subtract two huge, nearly equal numbers for a far origin.
    D3 perp = oc - dir * b;
    double disc = radius * radius - Dot(perp, perp);
    if (disc < 0) return false;
    // c / q rather than -b - sqrt(disc): no cancellation when the origin is close to the surface.
    double t = c / (-b + std::sqrt(disc));
    if (t > maxDistance) return false;
    hit.distance = static_cast<float>(t);
    hit.normal = Unit(origin + dir * t - center);
    return true;
}

bool RayCapsuleD(const D3& a, const D3& b, double radius, const D3& origin, const D3& dir, double maxDistance,
                 ShapeHit& hit) {
    D3 nearest = ClosestOnSegment(a, b, origin);
    // The distance to the core segment covers the side and both caps at once, so an origin
    // anywhere in the capsule is turned away here.
    if (Dot(origin - nearest, origin - nearest) <= radius * radius) return false;
    bool found = false;
    double best = maxDistance;
    D3 axis = b - a;
    double len = std::sqrt(Dot(axis, axis));
    if (len > 1e-12) {
        D3 u = axis * (1.0 / len);
        D3 oa = origin - a;
        // Removing the part along the axis leaves a flat problem of a ray against a circle. dp is
        // not normalized again, so t still measures distance along dir.
        D3 dp = dir - u * Dot(dir, u);
        D3 op = oa - u * Dot(oa, u);
        double A = Dot(dp, dp);
        double B = Dot(op, dp);
        // The side can be entered only from outside the endless cylinder and while approaching its
        // axis. A nearly zero A means a ray parallel to the axis, which can meet only a cap and
        // would make the division below blow up.
        if (A > 1e-18 && B < 0 && Dot(op, op) > radius * radius) {
            double t0 = -B / A;
            D3 perp = op + dp * t0;
            double disc = radius * radius - Dot(perp, perp);
            if (disc >= 0) {
                // t0 is where the ray passes closest to the axis, and the entry lies half a chord
                // before it.
                double t = t0 - std::sqrt(disc / A);
                // y is the hit's position along the axis. Outside 0 to len the ray met the
                // cylinder's endless extension, and only a cap can count.
                double y = Dot(oa, u) + t * Dot(dir, u);
                if (t >= 0 && y >= 0 && y <= len && t <= best) {
                    best = t;
                    hit.distance = static_cast<float>(t);
                    hit.normal = Unit(op + dp * t);
                    found = true;
                }
            }
        }
    }
    // A flat end of the cylinder is always entered later than its cap sphere, so the spheres complete the test.
    ShapeHit capHit;
    // Passing best as the limit lets a cap replace the side hit only when it is no farther away.
    if (RaySphereD(a, radius, origin, dir, best, capHit)) {
        best = capHit.distance;
        hit = capHit;
        found = true;
    }
    // When the ends coincide, the second sphere is the first one again and is skipped.
    if (len > 1e-12 && RaySphereD(b, radius, origin, dir, best, capHit)) {
        hit = capHit;
        found = true;
    }
    return found;
}

}  // namespace

bool RaySphere(const Vector3& center, float radius, const Vector3& origin, const Vector3& dir, float maxDistance,
               ShapeHit& hit) {
    return RaySphereD(center, radius, origin, dir, maxDistance, hit);
}

bool RayCapsule(const Vector3& a, const Vector3& b, float radius, const Vector3& origin, const Vector3& dir,
                float maxDistance, ShapeHit& hit) {
    return RayCapsuleD(a, b, radius, origin, dir, maxDistance, hit);
}

// The extents are passed apart from the shape so that SphereCastShape can test a grown box with
// the same center and axes.
bool RayBox(const WorldShape& box, const Vector3& halfExtents, const Vector3& origin, const Vector3& dir,
            float maxDistance, ShapeHit& hit) {
    D3 p = D3(origin) - D3(box.center);
    double lo[3], ld[3];
    const double h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        // Projecting on the axes turns the problem into one against an axis-aligned box around
        // zero. This relies on the axes being perpendicular unit vectors.
        lo[i] = Dot(p, box.axes[i]);
        ld[i] = Dot(dir, box.axes[i]);
        if (std::abs(lo[i]) > h[i]) inside = false;
    }
    if (inside) return false;
    double tmin = -std::numeric_limits<double>::infinity();
    double tmax = std::numeric_limits<double>::infinity();
    int entered = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a pair of faces never crosses them: it misses if it runs outside them,
        // and otherwise they set no limit.
        if (std::abs(ld[i]) < 1e-15) {
            if (std::abs(lo[i]) > h[i]) return false;
            continue;
        }
        double inv = 1.0 / ld[i];
        double t1 = (-h[i] - lo[i]) * inv;
        double t2 = (h[i] - lo[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        // The ray is in the box once it has entered every slab, so the latest entry is the hit and
        // its axis gives the normal. With half extents of 1, an origin at -5 on x and a ray along
        // +x, the slab spans 4 to 6 and the hit is at 4.
        if (t1 > tmin) {
            tmin = t1;
            entered = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // No entry axis is left when the direction is zero, and a negative tmin puts the box behind
    // the origin.
    if (entered < 0 || tmin < 0 || tmin > maxDistance) return false;
    hit.distance = static_cast<float>(tmin);
    // The sign is chosen so that the normal faces back against the ray.
    hit.normal = ld[entered] > 0 ? -box.axes[entered] : box.axes[entered];
    return true;
}

bool RayShape(const WorldShape& shape, const Vector3& origin, const Vector3& dir, float maxDistance, ShapeHit& hit) {
    switch (shape.kind) {
        case WorldShape::Kind::Box:
            return RayBox(shape, shape.halfExtents, origin, dir, maxDistance, hit);
        case WorldShape::Kind::Sphere:
            return RaySphere(shape.center, shape.radius, origin, dir, maxDistance, hit);
        case WorldShape::Kind::Capsule:
            return RayCapsule(shape.a, shape.b, shape.radius, origin, dir, maxDistance, hit);
        case WorldShape::Kind::Mesh:
            return false;
    }
    return false;
}

Vector3 ClosestPoint(const WorldShape& shape, const Vector3& p) {
    switch (shape.kind) {
        case WorldShape::Kind::Box: {
            D3 d = D3(p) - D3(shape.center);
            D3 out = shape.center;
            const double h[3] = {shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z};
            // Each box coordinate is clamped on its own, so a point inside comes back as itself,
            // apart from rounding.
            for (int i = 0; i < 3; ++i) out = out + D3(shape.axes[i]) * std::clamp(Dot(d, shape.axes[i]), -h[i], h[i]);
            return out.F();
        }
        case WorldShape::Kind::Sphere:
        case WorldShape::Kind::Capsule: {
            D3 core = shape.kind == WorldShape::Kind::Sphere ? D3(shape.center) : ClosestOnSegment(shape.a, shape.b, p);
            D3 d = D3(p) - core;
            double len = std::sqrt(Dot(d, d));
            // A point inside is its own closest point. Returning here also keeps a zero length out
            // of the division below.
            if (len <= shape.radius) return p;
            return (core + d * (shape.radius / len)).F();
        }
        case WorldShape::Kind::Mesh:
            return p;
    }
    return p;
}

bool SphereOverlaps(const WorldShape& shape, const Vector3& center, float radius) {
    if (shape.kind == WorldShape::Kind::Mesh) return false;
    D3 core;
    double reach = radius;
    if (shape.kind == WorldShape::Kind::Box) {
        core = ClosestPoint(shape, center);
    } else {
        core = shape.kind == WorldShape::Kind::Sphere ? D3(shape.center) : ClosestOnSegment(shape.a, shape.b, center);
        // Round shapes are reduced to their core point or segment, with both radii added to the
        // reach. Spheres of radius 1 and 2 with centers 3 apart just touch, since 9 <= 9.
        reach += shape.radius;
    }
    D3 d = D3(center) - core;
    return Dot(d, d) <= reach * reach;
}

bool SphereCastShape(const WorldShape& shape, const Vector3& origin, float radius, const Vector3& dir,
                     float maxDistance, ShapeHit& hit) {
    switch (shape.kind) {
        case WorldShape::Kind::Sphere:
            // Sweeping a ball is the same as casting its center at a shape grown by the ball's
            // radius. A ball of 0.5 against a sphere of 1 becomes a ray against 1.5, and the
            // distance is how far the ball's center travels.
            return RaySphere(shape.center, shape.radius + radius, origin, dir, maxDistance, hit);
        case WorldShape::Kind::Capsule:
            return RayCapsule(shape.a, shape.b, shape.radius + radius, origin, dir, maxDistance, hit);
        case WorldShape::Kind::Mesh:
            return false;
        case WorldShape::Kind::Box:
            break;
    }
    // The swept volume of a box is the box grown by the radius: three slabs grown along one axis each, and a
    // capsule around each of the twelve edges (whose ends make the rounded corners).
    bool found = false;
    float best = maxDistance;
    ShapeHit h;
    const Vector3 half = shape.halfExtents;
    for (int i = 0; i < 3; ++i) {
        Vector3 grown = half;
        grown[i] += radius;
        // best shrinks with each hit, so a later slab or edge can only replace it with one that is
        // no farther.
        if (RayBox(shape, grown, origin, dir, best, h)) {
            best = h.distance;
            hit = h;
            found = true;
        }
    }
    for (int i = 0; i < 3; ++i) {
        // i is the direction of the edge, while j and k span its cross-section. The four sign
        // pairs pick the parallel edges, and 3 directions times 4 make the twelve.
        int j = (i + 1) % 3;
        int k = (i + 2) % 3;
        for (int sj = -1; sj <= 1; sj += 2) {
            for (int sk = -1; sk <= 1; sk += 2) {
                Vector3 side = shape.center + shape.axes[j] * (half[j] * static_cast<float>(sj)) +
                               shape.axes[k] * (half[k] * static_cast<float>(sk));
                Vector3 ea = side - shape.axes[i] * half[i];
                Vector3 eb = side + shape.axes[i] * half[i];
                if (RayCapsule(ea, eb, radius, origin, dir, best, h)) {
                    best = h.distance;
                    hit = h;
                    found = true;
                }
            }
        }
    }
    return found;
}

Bounds ShapeBounds(const WorldShape& shape) {
    switch (shape.kind) {
        case WorldShape::Kind::Box: {
            Vector3 e;
            for (int i = 0; i < 3; ++i) {
                // Absolute values add up each axis's reach whichever way it points. A box with
                // half extents of 1 turned 45 degrees reaches 0.707 + 0.707 = 1.414 along the two
                // turned directions.
                e[i] = std::abs(shape.axes[0][i]) * shape.halfExtents.x +
                       std::abs(shape.axes[1][i]) * shape.halfExtents.y +
                       std::abs(shape.axes[2][i]) * shape.halfExtents.z;
            }
            // Bounds is built from a full size, so the half extents are doubled.
            return Bounds(shape.center, e * 2.f);
        }
        case WorldShape::Kind::Sphere:
            return Bounds(shape.center, Vector3::One() * (2.f * shape.radius));
        case WorldShape::Kind::Capsule: {
            Bounds b;
            Vector3 r = Vector3::One() * shape.radius;
            b.SetMinMax(Vector3::Min(shape.a, shape.b) - r, Vector3::Max(shape.a, shape.b) + r);
            return b;
        }
        case WorldShape::Kind::Mesh:
            break;
    }
    // A mesh gets an empty box at its center, not its real extent.
    return Bounds(shape.center, Vector3::Zero());
}

Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    return ClosestOnSegment(a, b, p).F();
}

Vector3 ClosestPointOnTriangle(const Vector3& pf, const Vector3& af, const Vector3& bf, const Vector3& cf) {
    // Voronoi regions of the triangle, vertex and edge regions first.
    D3 p = pf, a = af, b = bf, c = cf;
    D3 ab = b - a, ac = c - a, ap = p - a;
    double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    // p lies behind a along both edges, so a is closest. A triangle shrunk to one point also ends
    // here, before any division.
    if (d1 <= 0 && d2 <= 0) return af;
    D3 bp = p - b;
    double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return bf;
    double vc = d1 * d4 - d3 * d2;
    // vc is the unscaled weight of c, and zero or less puts p on or beyond edge ab. With a (0,0),
    // b (4,0), c (0,4) and p (1,-1), d1 = 4, d3 = -12 and vc = -64, so the fraction is 4 / 16 and
    // the result is (1,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return (a + ab * (d1 / (d1 - d3))).F();
    D3 cp = p - c;
    double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return cf;
    double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return (a + ac * (d2 / (d2 - d6))).F();
    double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)))).F();
    }
    // No vertex or edge claimed p, so it projects into the face. Dividing by the sum turns the
    // three weights into fractions, and a's share is implied by starting from a.
    double denom = 1.0 / (va + vb + vc);
    return (a + ab * (vb * denom) + ac * (vc * denom)).F();
}

}  // namespace engine::detail

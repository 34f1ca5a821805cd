/*
 * Generates the built-in shapes as vertex, normal, uv and index lists and turns them into meshes.
 * Round shapes are described as rings that Lathe joins into a surface about y, with Disc adding
 * flat caps; the cube, plane and quad add their corners directly. All of them collect into a
 * Builder, whose Tri settles the winding from the normals and whose Finish fills the Mesh.
 * SharedPrimitive hands out one mesh per type through weak pointers, so a shape lives only as long
 * as someone holds it.
 */
#include <cmath>
#include <map>

#include "engine/render/Mesh.h"
#include "engine/render/detail/Primitives.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Round shapes are kept light: a phone-sized view of small units needs few facets, and every vertex costs.
constexpr int kSegments = 16;

// The vertex lists grow in step, so one index serves all three. Finish moves them out, which makes
// a builder good for one mesh.
struct Builder {
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<int> tris;

    int Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<int>(v.size()) - 1;
    }
    // Emits the triangle so that it faces along its vertices' normals (front faces wind clockwise as seen).
    void Tri(int a, int b, int c) {
        // Callers may pass corners in either turning order. For the quad facing -z, the first
        // triangle's cross product is (0,0,1) against a normal sum of (0,0,-3); the dot product is
        // negative, so b and c are swapped.
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    }
    // Corners must run around the outline, since a to c is the shared diagonal.
    void QuadTris(int a, int b, int c, int d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto m = std::make_shared<Mesh>();
        m->Name(name);
        // Vertices go first because Mesh checks the other lists against their count; tangents come
        // last because they are computed from normals, uvs and triangles.
        m->Vertices(std::move(v));
        m->Normals(std::move(n));
        m->Uv(std::move(uv));
        m->Triangles(std::move(tris));
        m->RecalculateTangents();
        return m;
    }
};

// Rings of a surface of revolution about y: each ring is (height, radius, normal's up part, radial part).
struct Ring {
    // The normal is given apart from the position, so a straight wall can have ny 0 and nr 1
    // whatever its height.
    float y, r, ny, nr;
};

// Needs at least two rings, as v is divided by their number less one. That spreads v evenly by
// ring index, 1 at the first and 0 at the last, not by height.
void Lathe(Builder& b, const std::vector<Ring>& rings, int segments) {
    // A ring of radius 0 is a pole: one vertex serves all its triangles (every vertex costs the driver work).
    auto pole = [&](size_t i) { return rings[i].r <= 1e-6f; };
    std::vector<int> first(rings.size());
    for (size_t i = 0; i < rings.size(); ++i) {
        const Ring& r = rings[i];
        const float v = 1.0f - static_cast<float>(i) / static_cast<float>(rings.size() - 1);
        first[i] = static_cast<int>(b.v.size());
        // The pole test has a tolerance because the sine of kPi in float is not exactly 0.
        if (pole(i)) {
            b.Add({0, r.y, 0}, Vector3(0, r.ny, 0).Normalized(), {0.5f, v});
            continue;
        }
        // One vertex more than there are segments: the last lies on the first but has u = 1
        // instead of 0, so the texture does not run backwards across the final segment.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), sn = std::sin(a);
            b.Add({r.r * c, r.y, r.r * sn}, Vector3(r.nr * c, r.ny, r.nr * sn).Normalized(),
                  {static_cast<float>(s) / static_cast<float>(segments), v});
        }
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            // A pole has a single vertex, so the segment offset is dropped there. With 16 segments
            // and 8 stacks the sphere comes to 7 * 17 + 2 = 121 vertices and 6 * 32 + 2 * 16 = 224
            // triangles.
            const int a = first[i] + (pole(i) ? 0 : s);
            const int a1 = first[i] + (pole(i) ? 0 : s + 1);
            const int c = first[i + 1] + (pole(i + 1) ? 0 : s);
            const int c1 = first[i + 1] + (pole(i + 1) ? 0 : s + 1);
            // Degenerate triangles at the poles are skipped.
            if (!pole(i)) b.Tri(a, a1, c1);
            if (!pole(i + 1)) b.Tri(a, c1, c);
        }
    }
}

// The angle runs down from +y: 0 to a quarter turn for the top, on to a half turn for the bottom.
// Both halves include the equator ring, and Lathe's band between those two rings becomes the
// capsule's straight wall.
void Hemisphere(std::vector<Ring>& rings, int stacks, float yOffset, bool top) {
    for (int i = 0; i <= stacks; ++i) {
        float phi = (top ? 0.0f : kPi / 2) + (kPi / 2) * static_cast<float>(i) / static_cast<float>(stacks);
        rings.push_back({0.5f * std::cos(phi) + yOffset, 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
}

// Caps have their own vertices, so the rim keeps a hard edge against the wall. The ring closes by
// wrapping the index, without a duplicate, because these uvs match again after a full turn.
void Disc(Builder& b, float y, float radius, int segments, bool up) {
    Vector3 normal(0, up ? 1.0f : -1.0f, 0);
    int centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    int first = static_cast<int>(b.v.size());
    for (int s = 0; s < segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        b.Add({radius * std::cos(a), y, radius * std::sin(a)}, normal,
              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) b.Tri(centre, first + s, first + (s + 1) % segments);
}

// A sphere of diameter 1 about the origin.
std::shared_ptr<Mesh> Sphere(int segments, int stacks) {
    Builder b;
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks; ++i) {
        float phi = kPi * static_cast<float>(i) / static_cast<float>(stacks);
        rings.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    Lathe(b, rings, segments);
    return b.Finish("Sphere");
}

}  // namespace

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    Builder b;
    switch (type) {
        case PrimitiveType::Cube: {
            const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
            for (const Vector3& nrm : normals) {
                // Two axes spanning the face.
                Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
                // u must not be parallel to the normal or this product would be zero, hence x for
                // the two y faces and y for the others. Each face adds its own four vertices, 24
                // in all, to keep normals flat.
                Vector3 w = Vector3::Cross(nrm, u);
                Vector3 c = nrm * 0.5f;
                int a = b.Add(c - u * 0.5f - w * 0.5f, nrm, {0, 0});
                int bb = b.Add(c + u * 0.5f - w * 0.5f, nrm, {1, 0});
                int cc = b.Add(c + u * 0.5f + w * 0.5f, nrm, {1, 1});
                int d = b.Add(c - u * 0.5f + w * 0.5f, nrm, {0, 1});
                b.QuadTris(a, bb, cc, d);
            }
            return b.Finish("Cube");
        }
        case PrimitiveType::Sphere:
            // The most drawn part of a unit rig: eight stacks look the same at the game's sizes as ten, with a
            // fifth fewer triangles for the driver to shade and bin.
            return Sphere(kSegments, 8);
        case PrimitiveType::Capsule: {
            std::vector<Ring> rings;
            Hemisphere(rings, 4, 0.5f, true);
            Hemisphere(rings, 4, -0.5f, false);
            Lathe(b, rings, kSegments);
            return b.Finish("Capsule");
        }
        case PrimitiveType::Cylinder: {
            Lathe(b, {{1.0f, 0.5f, 0, 1}, {-1.0f, 0.5f, 0, 1}}, kSegments);
            Disc(b, 1.0f, 0.5f, kSegments, true);
            Disc(b, -1.0f, 0.5f, kSegments, false);
            return b.Finish("Cylinder");
        }
        case PrimitiveType::Plane: {
            const int cells = 10;
            for (int z = 0; z <= cells; ++z) {
                for (int x = 0; x <= cells; ++x) {
                    // Uvs run against the axes: the corner at (-5, -5) gets (1, 1) and the one at
                    // (5, 5) gets (0, 0).
                    b.Add({static_cast<float>(x) - 5.0f, 0, static_cast<float>(z) - 5.0f}, {0, 1, 0},
                          {1.0f - static_cast<float>(x) / cells, 1.0f - static_cast<float>(z) / cells});
                }
            }
            for (int z = 0; z < cells; ++z) {
                for (int x = 0; x < cells; ++x) {
                    // Rows are 11 vertices apart. Cell x = 3, z = 2 starts at 25 and uses 25, 26,
                    // 37 and 36.
                    int a = z * (cells + 1) + x;
                    b.QuadTris(a, a + 1, a + cells + 2, a + cells + 1);
                }
            }
            return b.Finish("Plane");
        }
        case PrimitiveType::Quad: {
            Vector3 nrm(0, 0, -1);
            int a = b.Add({-0.5f, -0.5f, 0}, nrm, {0, 0});
            int bb = b.Add({0.5f, -0.5f, 0}, nrm, {1, 0});
            int c = b.Add({0.5f, 0.5f, 0}, nrm, {1, 1});
            int d = b.Add({-0.5f, 0.5f, 0}, nrm, {0, 1});
            b.QuadTris(a, bb, c, d);
            return b.Finish("Quad");
        }
    }
    // Reached only for a value outside the enumerators; the result is an empty mesh, not null.
    return std::make_shared<Mesh>();
}

namespace {
std::map<PrimitiveType, std::weak_ptr<Mesh>>& Shared() {
    static std::map<PrimitiveType, std::weak_ptr<Mesh>> shared;
    return shared;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::SharedPrimitive(PrimitiveType type) {
    std::weak_ptr<Mesh>& slot = Shared()[type];
    std::shared_ptr<Mesh> mesh = slot.lock();
    // Either the type is asked for the first time or its last holder has let go. Later callers get
    // the same object, so an edit through one shows for all.
    if (!mesh) {
        mesh = CreatePrimitive(type);
        slot = mesh;
    }
    return mesh;
}

}  // namespace engine

namespace engine::detail {

// Looks without creating an entry or a mesh. The pointer does not own the sphere and is valid only
// while someone else holds it; it is null when nobody does.
const Mesh* LiveSharedSphere() {
    auto it = Shared().find(PrimitiveType::Sphere);
    return it == Shared().end() ? nullptr : it->second.lock().get();
}

// A new mesh on each call, outside the shared map: 67 vertices and 120 triangles at the same
// diameter.
std::shared_ptr<Mesh> CreateCoarseSphere() { return Sphere(12, 6); }

}  // namespace engine::detail

/*
 * Checks that meshes keep vertices, triangles and normals consistent, and that their winding
 * matches the side they face. Setters validate against the data already present, so vertices go in
 * before the triangles that index them. Built-in shapes are tested geometrically, by comparing the
 * cross product of triangle edges with the normals. The mesh filter tests cover which mesh a
 * filter hands out: the shared one, a private copy or a lazily made primitive.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// The smallest valid mesh: three vertices, one triangle and no normals. It lies in the y = 0
// plane, and its edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0), so it faces up.
std::shared_ptr<Mesh> Triangle() {
    auto m = std::make_shared<Mesh>();
    m->Vertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    m->Triangles({0, 1, 2});
    return m;
}

TEST(MeshTest, BadInput_IsRefusedWithAnError_AndTheMeshKeepsItsData) {
    struct Case {
        const char* name;
        // Makes one invalid change to a fresh triangle; the loop below then expects the mesh to be
        // as it was.
        std::function<void(Mesh&)> change;
    };
    const Case cases[] = {
        {"normals of the wrong length",
         [](Mesh& m) {
             m.Normals({{0, 1, 0}});
         }},
        {"uv of the wrong length",
         [](Mesh& m) {
             m.Uv({{0, 0}, {1, 1}});
         }},
        {"colors of the wrong length", [](Mesh& m) { m.Colors({Color::Red()}); }},
        {"index past the vertices",
         [](Mesh& m) {
             m.Triangles({0, 1, 3});
         }},
        {"negative index",
         [](Mesh& m) {
             m.Triangles({0, -1, 2});
         }},
        {"length not a multiple of 3",
         [](Mesh& m) {
             m.Triangles({0, 1});
         }},
        {"fewer vertices than the triangles use",
         [](Mesh& m) {
             // Two vertices would leave index 2 of the existing triangle out of range, so
             // shrinking the vertex list is refused too, not just bad indices.
             m.Vertices({{0, 0, 0}, {1, 0, 0}});
         }},
        {"sub-mesh that does not exist",
         [](Mesh& m) {
             m.SetTriangles({0, 1, 2}, 3);
         }},
    };
    for (const auto& c : cases) {
        // A new capture and a new mesh per case keep the count at exactly one error and stop one
        // case from affecting the next.
        LogCapture log;
        auto m = Triangle();
        c.change(*m);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.name;
        EXPECT_EQ(m->VertexCount(), 3) << c.name;
        EXPECT_EQ(m->Triangles(), (std::vector<int>{0, 1, 2})) << c.name;
        EXPECT_TRUE(m->Normals().empty()) << c.name;
    }
}

TEST(MeshTest, RecalculateNormals_OfAFanWoundClockwiseFromAbove_PointsUp) {
    // Centre, then rim points turning from +z towards +x: the winding that faces +y.
    auto m = std::make_shared<Mesh>();
    std::vector<Vector3> v{{0, 0, 0}};
    for (int k = 0; k <= 4; ++k) {
        // With k from 0 to 4 the angles are -45, -22.5, 0, 22.5 and 45 degrees, measured from +z.
        // Five rim points and the centre make the six vertices expected below.
        float a = (90.0f / 4 * k - 45.0f) * 3.14159265f / 180.f;
        v.emplace_back(std::sin(a), 0.f, std::cos(a));
    }
    m->Vertices(v);
    m->Triangles({0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5});
    m->RecalculateNormals();
    ASSERT_EQ(m->Normals().size(), 6u);
    for (auto& n : m->Normals()) EXPECT_TRUE(n == Vector3(0, 1, 0));
}

TEST(MeshTest, Primitives_FaceOutwards_WithTheDocumentedSizes) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},  {PrimitiveType::Capsule, {1, 2, 1}},
        {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        auto m = Mesh::CreatePrimitive(c.type);
        SCOPED_TRACE(m->Name());
        EXPECT_TRUE(m->Bounds().Size() == c.size);
        const auto& v = m->Vertices();
        const auto& n = m->Normals();
        auto tris = m->Triangles();
        ASSERT_FALSE(tris.empty());
        int wrong = 0;
        // Indices come in threes. A triangle can be counted wrong twice, once against its normal
        // and once against its position, so the total is only meaningful as zero or not zero.
        for (size_t t = 0; t < tris.size(); t += 3) {
            Vector3 face = Vector3::Cross(v[tris[t + 1]] - v[tris[t]], v[tris[t + 2]] - v[tris[t]]);
            // The front (clockwise as seen) agrees with the vertex normals, which point away from the centre.
            if (Vector3::Dot(face, n[tris[t]]) <= 0) ++wrong;
            // For a convex solid around the origin, an outward face has a positive dot product
            // with its own centroid. This catches a shape whose winding and normals are both
            // inverted and so agree with each other. Plane and Quad are left out because they pass
            // through the origin, which makes the product zero.
            Vector3 centroid = (v[tris[t]] + v[tris[t + 1]] + v[tris[t + 2]]) / 3.0f;
            if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad && Vector3::Dot(face, centroid) <= 0) {
                ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    auto quad = Mesh::CreatePrimitive(PrimitiveType::Quad);
    EXPECT_TRUE(quad->Normals()[0] == Vector3(0, 0, -1)) << "a quad faces a camera looking along +z";
}

TEST(MeshTest, SubMeshes_KeepTheirOwnTriangles_AndCopyMeshKeepsThem) {
    Mesh m;
    m.Vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    // The count is raised first, since setting triangles on a sub-mesh that does not exist is
    // refused.
    m.SubMeshCount(2);
    m.SetTriangles({0, 1, 2}, 0);
    m.SetTriangles({1, 3, 2}, 1);
    // Reading without an index joins the sub-meshes in order. Their indices all refer to the one
    // shared vertex list.
    EXPECT_EQ(m.Triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    auto copy = CopyMesh(m);
    EXPECT_EQ(copy->SubMeshCount(), 2);
    EXPECT_EQ(copy->GetTriangles(1), (std::vector<int>{1, 3, 2}));
    // Assigning the whole triangle list replaces the sub-meshes and brings the count back to one.
    m.Triangles({0, 1, 2});
    EXPECT_EQ(m.SubMeshCount(), 1);
}

TEST(MeshTest, MeshFilterMesh_MakesOneOwnCopy_AndLeavesTheSharedMeshAlone) {
    testing::TestEngine engine;
    auto shared = Triangle();
    auto* filter = SceneObject::Create("Holder")->AddComponent<MeshFilter>();
    filter->SharedMesh(shared);
    // Asking for Mesh() makes the copy and puts it in place of the shared mesh, so SharedMesh()
    // returns the copy from then on.
    Mesh* own = filter->Mesh();
    ASSERT_NE(own, shared.get());
    EXPECT_EQ(filter->Mesh(), own);
    EXPECT_EQ(filter->SharedMesh(), own);
    // Growing the copy to four vertices must leave the original at three, which shows the vertex
    // data is not shared.
    own->Vertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {5, 5, 5}});
    EXPECT_EQ(shared->VertexCount(), 3);
}

TEST(MeshTest, Clear_EmptiesEverything_AndBoundsFollowVertices) {
    auto m = Triangle();
    EXPECT_TRUE(m->Bounds().Size() == Vector3(1, 0, 1));
    m->Clear();
    EXPECT_EQ(m->VertexCount(), 0);
    EXPECT_TRUE(m->Triangles().empty());
    // A cleared mesh still has one sub-mesh, now empty, rather than none.
    EXPECT_EQ(m->SubMeshCount(), 1);
}

}  // namespace
}  // namespace engine

namespace {

TEST(MeshFilterPrimitiveTest, ANamedPrimitiveIsTheSharedMeshUntilAMeshIsSet) {
    engine::testing::TestEngine test;
    auto* filter = engine::SceneObject::Create("Box")->AddComponent<engine::MeshFilter>();
    EXPECT_EQ(filter->SharedMesh(), nullptr);
    // Only the field is set here; the cube appears when SharedMesh() is next called, and the same
    // pointer comes back afterwards.
    filter->_primitive = engine::MeshPrimitive::Cube;
    engine::Mesh* cube = filter->SharedMesh();
    ASSERT_NE(cube, nullptr);
    EXPECT_GT(cube->VertexCount(), 0);
    EXPECT_EQ(filter->SharedMesh(), cube);  // made once
    auto own = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Sphere);
    // An explicitly set mesh wins even though the primitive field still says Cube.
    filter->SharedMesh(own);
    EXPECT_EQ(filter->SharedMesh(), own.get());
}

}  // namespace

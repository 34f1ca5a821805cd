/*
 * Builds flat disc and sector meshes through a generator component and inspects the vertices,
 * normals and triangle indices that land in the mesh filter on the same object. Vertex 0 is the
 * centre and the rim points follow from index 1, so a fan of n triangles has n + 2 vertices. Later
 * tests rebuild on the same filter to show that its mesh object is reused, and left as it was when
 * the quality is unusable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestEngine.h"
#include "foundation/Utility/MeshGenerator/CircleMeshGenerator.h"

using namespace engine;
using MyLib::Utility::CircleMeshGenerator;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class CircleMeshGeneratorTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the engine exists before the object and its
    // components are created.
    engine::testing::TestEngine test;
    SceneObject* object = SceneObject::Create("Cap");
    MeshFilter* filter = object->AddComponent<MeshFilter>();
    CircleMeshGenerator* circle = object->AddComponent<CircleMeshGenerator>();
};

TEST_F(CircleMeshGeneratorTest, DefaultDiscIsAFanOf36FacingUp) {
    circle->GenerateMesh();
    const Mesh* mesh = filter->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    // 36 segments need 37 rim points, because the closing point is stored again, plus the centre.
    ASSERT_EQ(mesh->VertexCount(), 38);
    EXPECT_EQ(mesh->Triangles().size(), 36u * 3u);
    ExpectNear(mesh->Vertices()[0], Vector3::Zero());
    // A full circle starts and ends behind the centre: the first and last rim points coincide.
    ExpectNear(mesh->Vertices()[1], {0, 0, -0.5f});
    ExpectNear(mesh->Vertices()[37], {0, 0, -0.5f});
    // Rim points are 10 degrees apart from -180, so index 19 is 18 steps on, at 0 degrees:
    // straight forward.
    ExpectNear(mesh->Vertices()[19], {0, 0, 0.5f});
    for (const Vector3& n : mesh->Normals()) ExpectNear(n, Vector3::Up());
    const std::vector<int> tris = mesh->Triangles();
    const std::vector<int> last(tris.end() - 3, tris.end());
    EXPECT_EQ(last, (std::vector<int>{0, 36, 37}));
    EXPECT_TRUE(mesh->Uv().empty());
}

TEST_F(CircleMeshGeneratorTest, SectorIsCentredOnForwardAndTurnsTowardsRight) {
    circle->GenerateMesh(2.0f, 90.0f, 2);
    EXPECT_EQ(circle->Radius(), 2.0f);
    EXPECT_EQ(circle->Angle(), 90.0f);
    const Mesh* mesh = filter->SharedMesh();
    ASSERT_EQ(mesh->VertexCount(), 4);
    // The 90 degree sector runs from -45 to 45 degrees, where sine and cosine are equal, so one
    // value, about 1.414, serves for both x and z.
    const float r = 2.0f * std::sin(45.0f * Mathf::Deg2Rad);
    ExpectNear(mesh->Vertices()[1], {-r, 0, r});
    ExpectNear(mesh->Vertices()[2], {0, 0, 2});
    ExpectNear(mesh->Vertices()[3], {r, 0, r});
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    for (const Vector3& n : mesh->Normals()) ExpectNear(n, Vector3::Up());
}

TEST_F(CircleMeshGeneratorTest, RebuildReusesTheFiltersMesh) {
    circle->GenerateMesh();
    Mesh* first = filter->SharedMesh();
    const std::vector<Vector3> vertices = first->Vertices();
    circle->GenerateMesh();
    EXPECT_EQ(filter->SharedMesh(), first);
    EXPECT_EQ(first->Vertices(), vertices);
    EXPECT_EQ(first->Triangles().size(), 36u * 3u);

    circle->GenerateMesh(1.0f, 180.0f, 4);
    EXPECT_EQ(filter->SharedMesh(), first);
    // Four segments give five rim points and the centre; vertices left from the 38 of the full
    // disc would show here.
    EXPECT_EQ(first->VertexCount(), 6);
}

TEST_F(CircleMeshGeneratorTest, BadQualityOrNoFilterIsReportedAndKeepsTheMesh) {
    circle->GenerateMesh();
    Mesh* mesh = filter->SharedMesh();
    for (int quality : {0, -3}) {
        circle->GenerateMesh(1.0f, 360.0f, quality);
        EXPECT_EQ(mesh->VertexCount(), 38) << quality;
    }
    // One error for each of the two bad qualities, counted before the object without a filter logs
    // its own.
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 2);

    auto* lonely = SceneObject::Create("NoFilter")->AddComponent<CircleMeshGenerator>();
    lonely->GenerateMesh();
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "no mesh filter"));
}

}  // namespace

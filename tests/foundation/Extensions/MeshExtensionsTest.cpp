/*
 * Pins what a copied mesh takes over: vertices, triangles, the first UV set, normals, colours and
 * tangents, with the submeshes joined into one. The name is not taken over, and later changes to
 * the source don't reach the copy.
 */
#include "foundation/Extensions/MeshExtensions.h"

#include "engine/render/Mesh.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

TEST(MeshExtensionsTest, CopyTakesTheListedAttributesAndOneTriangleList) {
    engine::testing::TestEngine test;
    Mesh origin;
    origin.Name("Road");
    origin.Vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    origin.SubMeshCount(2);
    origin.SetTriangles({0, 2, 1}, 0);
    origin.SetTriangles({1, 2, 3}, 1);
    origin.Uv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    origin.SetUVs(1, {{5, 5}, {5, 5}, {5, 5}, {5, 5}});
    origin.Normals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    origin.Colors({Color::Red(), Color::Green(), Color::Blue(), Color::White()});
    origin.Tangents({{1, 0, 0, -1}, {1, 0, 0, -1}, {1, 0, 0, -1}, {1, 0, 0, 1}});

    auto copy = MeshExtensions::Copy(origin);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy.get(), &origin);
    EXPECT_EQ(copy->Vertices(), origin.Vertices());
    // The lists of submesh 0 and 1 follow each other in that order. Their indices need no shift,
    // as both point into the same vertex array.
    EXPECT_EQ(copy->Triangles(), (std::vector<int>{0, 2, 1, 1, 2, 3}));
    EXPECT_EQ(copy->SubMeshCount(), 1);
    EXPECT_EQ(copy->Uv(), origin.Uv());
    EXPECT_EQ(copy->Normals(), origin.Normals());
    EXPECT_EQ(copy->Colors(), origin.Colors());
    EXPECT_EQ(copy->Tangents(), origin.Tangents());
    EXPECT_NE(copy->Name(), "Road");

    // Moves the source's first vertex away from the origin; a copy sharing the array would move
    // with it.
    origin.Vertices({{9, 9, 9}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    EXPECT_TRUE(Vector3::Equals(copy->Vertices()[0], Vector3(0, 0, 0))) << "the copy is its own";
}

TEST(MeshExtensionsTest, CopyOfAnEmptyMeshIsEmpty) {
    engine::testing::TestEngine test;
    // The source is a temporary that is gone after this statement, so the checks below rely on the
    // copy owning its data.
    auto copy = MeshExtensions::Copy(Mesh());
    EXPECT_EQ(copy->VertexCount(), 0);
    EXPECT_TRUE(copy->Triangles().empty());
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 0);
}

}  // namespace

/*
 * Runs a small quad through the wave component on a headless engine and compares the resulting
 * vertices with a formula worked out in the test. Setup is checked straight after the component is
 * added, then heights are checked after each simulated frame. A second case runs the component on
 * an object with no mesh filter.
 */
#include "components/Utilities/PolyWave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

TEST(PolyWaveTest, UnsharesTheCornersAndRipplesInSquaredDistanceRings) {
    engine::testing::TestEngine test(0.1f);
    auto shared = std::make_shared<Mesh>();
    shared->Vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    // Two triangles share corners 1 and 2. Giving each triangle its own corners turns the 4
    // vertices into 6, in index order 0, 2, 1, 1, 2, 3, which is the order of the corners list
    // below.
    shared->Triangles({0, 2, 1, 1, 2, 3});
    SceneObject* object = SceneObject::Create("Water");
    object->AddComponent<MeshFilter>()->SharedMesh(shared);
    auto* wave = object->AddComponent<PolyWave>();

    EXPECT_FLOAT_EQ(wave->WaveLength(), 0.5625f);
    Mesh* own = object->GetComponent<MeshFilter>()->Mesh();
    ASSERT_NE(own, shared.get()) << "the shared mesh stays as it was";
    EXPECT_EQ(shared->VertexCount(), 4);
    ASSERT_EQ(own->VertexCount(), 6);
    EXPECT_EQ(own->Triangles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(own->IsDynamic());
    const std::vector<Vector3> corners = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(own->Vertices()[i].x, corners[i].x);
        EXPECT_EQ(own->Vertices()[i].z, corners[i].z);
    }

    const float pi2 = 6.2831855f;
    for (int frame = 0; frame < 4; ++frame) {
        test.RunFrame();
        // Read after the frame has run, so it is the time the component used for these heights.
        const float t = Time::TimeSinceStart();
        for (size_t i = 0; i < corners.size(); ++i) {
            const float d2 = corners[i].x * corners[i].x + corners[i].z * corners[i].z;
            // The phase repeats with squared distance. For corner (1, 0, 1), d2 is 2, fmod leaves
            // 0.3125, and dividing by 0.5625 gives about 0.556 of a turn.
            const float expected = 0.5f * std::sin(t * pi2 * 0.5f + pi2 * (std::fmod(d2, 0.5625f) / 0.5625f));
            EXPECT_NEAR(own->Vertices()[i].y, expected, 1e-5f) << "frame " << frame << " vertex " << i;
        }
        // The origin has d2 = 0, so the ring term drops out and a plain half-height sine of pi
        // times t remains.
        EXPECT_NEAR(own->Vertices()[0].y, 0.5f * std::sin(3.14159265f * t), 1e-5f);
    }
}

TEST(PolyWaveTest, WithoutAMeshFilterItWarnsAndDoesNothing) {
    engine::testing::TestEngine test;
    SceneObject::Create("Bare")->AddComponent<PolyWave>();
    test.RunFrames(2);
    EXPECT_TRUE(test.Logs().Contains("PolyWave needs a mesh filter"));
}

}  // namespace

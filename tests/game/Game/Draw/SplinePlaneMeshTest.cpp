/*
 * Checks how splines are lofted into flat ribbon meshes, first on request and then by a component
 * that follows spline changes. GenerateAllMeshes samples each spline of the container, places a
 * left and a right vertex per sample and hands one shared mesh to the object's mesh filter. Sample
 * i therefore owns vertices 2 * i (left) and 2 * i + 1 (right), and the index arithmetic in these
 * tests rests on that. The auto generator does the same work when enabled and whenever its own
 * container changes, and destroys the mesh when disabled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/spline/SplineContainer.h"
#include "engine/testing/TestEngine.h"
#include "game/Game/Draw/SplinePlaneMesh.h"
#include "game/Game/Draw/SplinePlaneMeshAutoGenerator.h"

using namespace engine;
using Project::Game::Unit::SplineFloatData;
using Project::Game::Unit::SplinePlaneMesh;
using Project::Game::Unit::SplinePlaneMeshAutoGenerator;

namespace {

/// A straight spline along +z with zero tangents: its derivative vanishes at the knots, so the side vector
/// there comes from the neighbouring points.
Spline StraightZ(float length, float x = 0.0f) { return Spline({BezierKnot({x, 0, 0}), BezierKnot({x, 0, length})}); }

// The initialisers run in declaration order: the engine must exist before the object is created,
// and the container is on the object before the ribbon component is.
class SplinePlaneMeshTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    SceneObject* object = SceneObject::Create("Road");
    SplineContainer* container = object->AddComponent<SplineContainer>();
    SplinePlaneMesh* plane = object->AddComponent<SplinePlaneMesh>();

    void SetMain(Spline spline) { container->MainSpline() = std::move(spline); }
};

TEST_F(SplinePlaneMeshTest, SegmentCountFollowsLengthAndClampedDensity) {
    SetMain(StraightZ(2.5f));
    struct Case {
        int segmentsPerMeter;
        int segments;
    };
    // Segments are the length times the density, rounded up, with the density held between 1 and
    // 10. For 2.5 units, density 1 gives 3 and density 2 gives 5; 20 counts as 10 and gives 25,
    // while 0 and -4 count as 1.
    for (const Case c : {Case{1, 3}, Case{2, 5}, Case{20, 25}, Case{0, 3}, Case{-4, 3}}) {
        SCOPED_TRACE(c.segmentsPerMeter);
        plane->_segmentsPerMeter = c.segmentsPerMeter;
        plane->GenerateAllMeshes();
        // One sample more than there are segments, two vertices per sample, and two triangles, so
        // six indices, per segment.
        EXPECT_EQ(plane->Mesh()->VertexCount(), 2 * (c.segments + 1));
        EXPECT_EQ(plane->Mesh()->Triangles().size(), static_cast<size_t>(6 * c.segments));
    }
}

TEST_F(SplinePlaneMeshTest, StraightRibbonHasLeftAtMinusWidthRightAtPlusWidthAndFacesUp) {
    SetMain(StraightZ(2.5f));
    plane->GenerateAllMeshes();
    const Mesh& mesh = *plane->Mesh();
    ASSERT_EQ(mesh.VertexCount(), 8);
    // Samples are one unit apart, not at equal thirds of the length, so the last step is a short
    // one of 0.5.
    const float zs[] = {0.0f, 1.0f, 2.0f, 2.5f};  // the last sample lands on the end
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vector3 left = mesh.Vertices()[2 * i];
        const Vector3 right = mesh.Vertices()[2 * i + 1];
        EXPECT_NEAR(left.x, -1.0f, 1e-5f);
        EXPECT_NEAR(right.x, 1.0f, 1e-5f);
        EXPECT_NEAR(left.z, zs[i], 1e-4f);
        EXPECT_NEAR(right.z, zs[i], 1e-4f);
        EXPECT_TRUE(Vector3::Equals(mesh.Normals()[2 * i], Vector3::Up()));
        EXPECT_EQ(mesh.Uv()[2 * i].x, 0.0f);
        EXPECT_EQ(mesh.Uv()[2 * i + 1].x, 1.0f);
        EXPECT_NEAR(mesh.Uv()[2 * i].y, zs[i], 1e-4f);  // texture scale 1: v runs with the length
    }
    const std::vector<int> tris = mesh.Triangles();
    const std::vector<int> firstQuad(tris.begin(), tris.begin() + 6);
    // Vertices 0 and 1 are the first pair, 2 and 3 the next. The quad is split into triangles (2,
    // 1, 0) and (2, 3, 1), both wound the same way.
    EXPECT_EQ(firstQuad, (std::vector<int>{2, 1, 0, 2, 3, 1}));
    // The winding faces up: the engine's recalculated normals agree with the stored ones.
    Mesh copy;
    copy.Vertices(mesh.Vertices());
    copy.Triangles(mesh.Triangles());
    copy.RecalculateNormals();
    EXPECT_GT(copy.Normals()[0].y, 0.99f);
}

TEST_F(SplinePlaneMeshTest, MeshIsReusedAndHandedToTheFilter) {
    SetMain(StraightZ(1.0f));
    plane->GenerateAllMeshes();
    Mesh* first = plane->Mesh();
    auto* filter = object->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);  // added when the object had none
    EXPECT_EQ(filter->SharedMesh(), first);
    // The extra knot extends the spline from 1 to 3 units, so the same mesh object grows from 4 to
    // 8 vertices.
    container->MainSpline().Add(BezierKnot({0, 0, 3}));
    plane->GenerateAllMeshes();
    EXPECT_EQ(plane->Mesh(), first);
    EXPECT_EQ(first->VertexCount(), 8);
    EXPECT_EQ(object->GetComponents<MeshFilter>().size(), 1u);
}

TEST_F(SplinePlaneMeshTest, SecondRibbonIndicesStartAfterTheFirstRibbonsVertices) {
    SetMain(StraightZ(2.5f));
    container->AddSpline(StraightZ(1.0f, 5.0f));
    plane->GenerateAllMeshes();
    const Mesh& mesh = *plane->Mesh();
    ASSERT_EQ(mesh.VertexCount(), 8 + 4);
    const std::vector<int> tris = mesh.Triangles();
    ASSERT_EQ(tris.size(), 18u + 6u);
    // The main ribbon has 4 samples, so it owns vertices 0 to 7 and the first 18 indices; the
    // second one begins at vertex 8. Without that shift its triangles would join up with the first
    // ribbon.
    EXPECT_EQ(*std::max_element(tris.begin(), tris.begin() + 18), 7);
    EXPECT_EQ(*std::min_element(tris.begin() + 18, tris.end()), 8);
    // The second spline runs at x 5, so its left edge is at 5 - 1 = 4.
    EXPECT_NEAR(mesh.Vertices()[8].x, 4.0f, 1e-5f);
    // v follows the main spline's length on every ribbon.
    EXPECT_NEAR(mesh.Uv()[11].y, 2.5f, 1e-4f);
}

TEST_F(SplinePlaneMeshTest, ShortSplinesAddNothingAndLeaveTheOthersIntact) {
    SetMain(Spline({BezierKnot({0, 0, 0})}));                                            // one knot
    container->AddSpline(Spline({BezierKnot({1, 0, 1}), BezierKnot({1, 0, 1.0005f})}));  // 0.0005 long
    container->AddSpline(StraightZ(1.0f));
    plane->GenerateAllMeshes();
    const Mesh& mesh = *plane->Mesh();
    EXPECT_EQ(mesh.VertexCount(), 4);
    // The indices still start at 0, so the two skipped splines have not moved the vertex offset.
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{2, 1, 0, 2, 3, 1}));
}

TEST_F(SplinePlaneMeshTest, WidthsByDefaultValueAndKeys) {
    SetMain(StraightZ(2.0f));
    // Rebuilds on each call, so a change to the widths takes effect at once. The spline runs along
    // x 0, which makes the right vertex's x equal to the half-width. Samples 0, 1 and 2 are at z
    // 0, 1 and 2.
    auto halfWidthAt = [&](int sample) {
        plane->GenerateAllMeshes();
        return plane->Mesh()->Vertices()[2 * sample + 1].x;
    };

    plane->_widths = {SplineFloatData(0.0f)};
    EXPECT_EQ(halfWidthAt(0), 0.0f);  // a zero default gives a zero-width ribbon...
    // This read is not passive: Widths turns a zero default into 1 in the stored data, so the
    // order of these three checks matters.
    ASSERT_EQ(plane->Widths().size(), 1u);
    EXPECT_NEAR(halfWidthAt(0), 1.0f, 1e-6f);  // ...until Widths has been read

    plane->_widths = {SplineFloatData(0.25f)};
    EXPECT_NEAR(halfWidthAt(0), 0.25f, 1e-6f);

    // Keys are placed along the spline from 0 to 1, so sample 1 is at 0.5 and gets the mean of 0.5
    // and 1.5. Once there are keys, the default of 5 no longer counts.
    SplineFloatData keyed(5.0f);
    keyed.AddKey(0.0f, 0.5f);
    keyed.AddKey(1.0f, 1.5f);
    plane->_widths = {keyed};
    EXPECT_NEAR(halfWidthAt(0), 0.5f, 1e-5f);
    EXPECT_NEAR(halfWidthAt(1), 1.0f, 1e-5f);  // halfway, linear between the keys
    EXPECT_NEAR(halfWidthAt(2), 1.5f, 1e-5f);

    SplineFloatData zeroKey(1.0f);
    // Widths taken from keys are held between 0.001 and 10000, unlike the zero default above,
    // which goes through as zero.
    zeroKey.AddKey(0.5f, 0.0f);
    plane->_widths = {zeroKey};
    EXPECT_NEAR(halfWidthAt(1), 0.001f, 1e-7f);

    SplineFloatData huge(1.0f);
    huge.AddKey(0.5f, 1e9f);
    plane->_widths = {huge};
    EXPECT_NEAR(halfWidthAt(1), 10000.0f, 1e-2f);

    plane->_widths = {SplineFloatData(0.5f)};
    container->AddSpline(StraightZ(2.0f, 10.0f));  // no width of its own: half-width 1
    plane->GenerateAllMeshes();
    // The main ribbon has 3 samples and fills vertices 0 to 5, so 7 is the first right vertex of
    // the second one: 10 + 1 = 11.
    EXPECT_NEAR(plane->Mesh()->Vertices()[7].x, 11.0f, 1e-5f);
}

TEST(SplineFloatDataTest, EvaluatesKeysInAnyOrder) {
    SplineFloatData data(7.0f);
    EXPECT_EQ(data.Evaluate(0.3f), 7.0f);
    // Written straight to the field and out of order, so Evaluate cannot count on sorted keys.
    data._keys = {{0.8f, 4.0f}, {0.2f, 1.0f}, {0.5f, 2.0f}};
    struct Case {
        float t, expected;
    };
    // Outside the keys the nearest value holds: 1 at t 0 and 4 at t 1. Between them it is linear:
    // 0.35 is halfway from 0.2 to 0.5 and gives 1.5, and 0.65 is halfway from 0.5 to 0.8 and gives
    // 3.
    for (const Case c : {Case{0.0f, 1.0f}, Case{0.2f, 1.0f}, Case{0.35f, 1.5f}, Case{0.5f, 2.0f}, Case{0.65f, 3.0f},
                         Case{1.0f, 4.0f}}) {
        EXPECT_NEAR(data.Evaluate(c.t), c.expected, 1e-5f) << c.t;
    }
    EXPECT_EQ(data.Evaluate(std::nanf("")), 4.0f);  // no crash on a non-number
}

TEST_F(SplinePlaneMeshTest, WidthHoldsInWorldUnitsUnderAScaledObject) {
    SetMain(StraightZ(2.0f));
    object->GetTransform().LocalScale({2, 1, 1});
    plane->GenerateAllMeshes();
    // Vertices are in local space, so a scale of 2 needs a local half-width of 0.5 to stay 1 unit
    // wide in the world.
    EXPECT_NEAR(plane->Mesh()->Vertices()[1].x, 0.5f, 1e-6f);

    // A zero scale cannot be divided out; the result just has to stay a finite number.
    object->GetTransform().LocalScale({0, 1, 1});
    plane->GenerateAllMeshes();
    EXPECT_TRUE(std::isfinite(plane->Mesh()->Vertices()[1].x));
}

TEST_F(SplinePlaneMeshTest, TextureScaleStretchesVAndZeroDoesNotBreakTheMesh) {
    SetMain(StraightZ(2.0f));
    plane->_textureScale = 0.5f;
    plane->GenerateAllMeshes();
    // v is the length divided by the texture scale, here 2 / 0.5 = 4 at the last vertex. That is
    // also why a scale of zero needs care.
    EXPECT_NEAR(plane->Mesh()->Uv().back().y, 4.0f, 1e-4f);
    plane->_textureScale = 0.0f;
    plane->GenerateAllMeshes();
    for (const Vector2& uv : plane->Mesh()->Uv()) EXPECT_TRUE(std::isfinite(uv.y));
}

TEST_F(SplinePlaneMeshTest, CurvedSplineKeepsTheSideSquareToTheDirection) {
    // A quarter turn from +z to +x: the side vector turns with it.
    SetMain(Spline({BezierKnot({0, 0, 0}, {0, 0, -1}, {0, 0, 1}), BezierKnot({2, 0, 2}, {-1, 0, 0}, {1, 0, 0})}));
    plane->_segmentsPerMeter = 4;
    plane->GenerateAllMeshes();
    const auto& v = plane->Mesh()->Vertices();
    // The left vertex of the last pair; the right one follows it. Both differences below are the
    // full width, twice the half-width of 1.
    const int last = plane->Mesh()->VertexCount() - 2;
    EXPECT_NEAR(v[1].x - v[0].x, 2.0f, 1e-4f);            // starts heading +z: right is +x
    EXPECT_NEAR(v[last].z - v[last + 1].z, 2.0f, 1e-4f);  // ends heading +x: right is -z
}

TEST_F(SplinePlaneMeshTest, WithoutAContainerNothingIsBuiltAndTheErrorIsLogged) {
    auto* bare = SceneObject::Create("Bare")->AddComponent<SplinePlaneMesh>();
    bare->GenerateAllMeshes();
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "Cannot loft road mesh because Spline reference is null"));
    // The mesh object exists even after a failed build. It is empty, not null.
    EXPECT_EQ(bare->Mesh()->VertexCount(), 0);
    EXPECT_TRUE(bare->Splines().empty());
}

TEST_F(SplinePlaneMeshTest, ASecondRibbonOnTheSameObjectIsRefused) {
    object->AddComponent<SplinePlaneMesh>();
    // The refusal is checked after a frame has run; by then the newcomer is gone and the first
    // ribbon is still in place.
    test.RunFrame();
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "already has a ribbon mesh"));
    EXPECT_EQ(object->GetComponents<SplinePlaneMesh>().size(), 1u);
    EXPECT_EQ(object->GetComponent<SplinePlaneMesh>(), plane);
}

// Like the fixture above, but the object has a mesh filter from the start and the generator is
// added by each test.
class SplinePlaneMeshAutoGeneratorTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    SceneObject* object = SceneObject::Create("Arc");
    SplineContainer* container = object->AddComponent<SplineContainer>();
    MeshFilter* filter = object->AddComponent<MeshFilter>();

    // The spline is filled in before the component is added, so the build on enable already finds
    // something to loft.
    SplinePlaneMeshAutoGenerator* AddGenerator() {
        container->MainSpline() = StraightZ(1.0f);
        return object->AddComponent<SplinePlaneMeshAutoGenerator>();
    }
};

TEST_F(SplinePlaneMeshAutoGeneratorTest, BuildsOnEnableAndFollowsItsOwnSplines) {
    auto* auto_ = AddGenerator();
    test.RunFrame();
    ASSERT_NE(filter->SharedMesh(), nullptr);
    EXPECT_EQ(filter->SharedMesh()->VertexCount(), 4);

    container->MainSpline().Add(BezierKnot({0, 0, 3}));
    // Neither a frame nor a build call comes between the change and this check: the rebuild
    // happens inside Add.
    EXPECT_EQ(filter->SharedMesh()->VertexCount(), 8);

    auto* other = SceneObject::Create("Other")->AddComponent<SplineContainer>();
    // Spline changes are announced through a global event, so changes to another container reach
    // this component too and must be filtered out. An unchanged mesh version shows that no rebuild
    // took place.
    const uint64_t version = auto_->Mesh()->Version();
    other->MainSpline().Add(BezierKnot({0, 0, 0}));
    other->AddSpline(StraightZ(4.0f));
    EXPECT_EQ(auto_->Mesh()->Version(), version);
}

TEST_F(SplinePlaneMeshAutoGeneratorTest, AddedSplinesGetAWidthAndRemovedOnesDropTheirs) {
    auto* auto_ = AddGenerator();
    auto_->_widths = {SplineFloatData(0.25f)};
    test.RunFrame();
    // Adding a spline also appends a width entry with the default of 1, so the two lists keep the
    // same length.
    container->AddSpline(StraightZ(1.0f, 3.0f));
    ASSERT_EQ(auto_->_widths.size(), 2u);
    EXPECT_EQ(auto_->_widths[1].DefaultValue(), 1.0f);
    EXPECT_EQ(filter->SharedMesh()->VertexCount(), 8);

    // The entry at the same index goes with the spline: the 0.25 disappears and the 1 stays. The
    // spline that is left runs at x 3, so its left edge is at 2.
    container->RemoveSplineAt(0);
    ASSERT_EQ(auto_->_widths.size(), 1u);
    EXPECT_EQ(auto_->_widths[0].DefaultValue(), 1.0f);
    EXPECT_EQ(filter->SharedMesh()->VertexCount(), 4);
    EXPECT_NEAR(filter->SharedMesh()->Vertices()[0].x, 2.0f, 1e-5f);

    container->AddSpline(StraightZ(2.0f));
    container->ReorderSpline(1, 0);
    EXPECT_NEAR(filter->SharedMesh()->Vertices()[0].x, -1.0f, 1e-5f);  // the moved spline is lofted first

    auto_->_widths[0].DefaultValue(0.5f);
    // The new width is reported by hand here, after which the left edge has moved from -1 to -0.5.
    auto_->OnWidthDataModified(auto_->_widths[0]);
    EXPECT_NEAR(filter->SharedMesh()->Vertices()[0].x, -0.5f, 1e-5f);
}

TEST_F(SplinePlaneMeshAutoGeneratorTest, DisableDestroysTheMeshAndStopsListening) {
    auto* auto_ = AddGenerator();
    test.RunFrame();
    // A tracking pointer, which turns false once the mesh has been destroyed. A raw pointer could
    // not show that.
    Ptr<Mesh> first = auto_->Mesh();
    auto_->Enabled(false);
    EXPECT_FALSE(first);
    EXPECT_EQ(filter->SharedMesh(), nullptr);
    // A change made while disabled must not bring the mesh back. It is picked up on the next
    // enable, when the 5 unit long spline gives 5 segments and 12 vertices.
    container->MainSpline().Add(BezierKnot({0, 0, 5}));
    EXPECT_EQ(filter->SharedMesh(), nullptr);

    auto_->Enabled(true);
    ASSERT_NE(filter->SharedMesh(), nullptr);
    EXPECT_EQ(filter->SharedMesh()->VertexCount(), 2 * (5 + 1));

    Destroy(object);
    test.RunFrame();
    // The container was destroyed together with its object, so the fixture's pointer must not be
    // used any more.
    container = nullptr;
    Spline loose = StraightZ(1.0f);
    loose.Add(BezierKnot({0, 0, 2}));  // no listener left behind on the global event
}

}  // namespace

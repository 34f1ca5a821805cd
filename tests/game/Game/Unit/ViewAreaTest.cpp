/*
 * Checks the mesh that shows an officer's field of view: that it is redrawn after a change that
 * matters, has the right shape, and is left alone otherwise. Sight sets up an eye, two walls and a
 * piece of ground whose edges give round numbers. The main yardstick is a second view created on
 * the spot with the same pose and settings, which has no earlier fan to reuse; the view under test
 * must match it. The mesh's version number tells a kept fan from one rebuilt with equal vertices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "game/Testing/UnitWorld.h"

namespace unit_test {
namespace {

using engine::Quaternion;
using engine::Vector3;

/// An officer's eye 1 above the ground with a 90-degree fan of radius 2 looking down +z, a wall across its middle
/// rays and another off to its right; the ground (top at 0) ends 1.2 to the eye's left, within the fan's reach.
struct Sight {
    // Comes first because the initialisers below create their objects in its scene.
    UnitWorld world;
    engine::SceneObject* body = engine::SceneObject::Create("Body", world.scene);
    engine::SceneObject* eye = engine::SceneObject::Create("Eye", world.scene);
    ViewArea* view = eye->AddComponent<ViewArea>();
    engine::SceneObject* wall = world.AddWall(Vector3(0, 1, 1.2f), Vector3(1, 2, 0.2f));
    engine::SceneObject* side = world.AddWall(Vector3(1.5f, 1, 1.0f), Vector3(0.2f, 2, 1));
    // A width of 4.2 centred at x = 0.9 spans -1.2 to 3.0, and a height of 0.1 centred at -0.05
    // puts the top at 0.
    engine::SceneObject* ground = world.AddWall(Vector3(0.9f, -0.05f, 0), Vector3(4.2f, 0.1f, 6));

    Sight() {
        // AddWall leaves the ground on the same layer as the walls. On the DrawArea layer it
        // becomes something to lie on instead of something that blocks the view.
        ground->Layer(Project::Common::CommonDefine::GetLayerIndex(Project::Common::Layer::DrawArea));
        // The eye hangs under the body, so the cases can move either one and the fan has to follow
        // both.
        eye->GetTransform().SetParent(&body->GetTransform(), false);
        eye->GetTransform().LocalPosition(Vector3(0, 1, 0));
        view->_radius = 2.0f;
        view->_angle = 90.0f;
        view->_quality = 8;
    }

    // Returns a copy, so a fan saved earlier stays unchanged when the mesh is rewritten. The
    // points are in the eye's own space.
    std::vector<Vector3> Fan() const { return view->Mesh()->Vertices(); }

    /// The fan a new view with the same pose and settings draws.
    std::vector<Vector3> FreshFan() const {
        engine::SceneObject* o = engine::SceneObject::Create("Fresh", world.scene);
        // The new object has no parent, so it takes over the eye's world pose directly.
        o->GetTransform().SetPositionAndRotation(eye->GetTransform().Position(), eye->GetTransform().Rotation());
        auto* fresh = o->AddComponent<ViewArea>();
        fresh->_radius = view->_radius;
        fresh->_angle = view->_angle;
        fresh->_quality = view->_quality;
        fresh->UpdateMesh();
        std::vector<Vector3> fan = fresh->Mesh()->Vertices();
        // Triangles and normals are compared here as well, so each call also checks that the
        // indices and the normal count fit the current vertices.
        EXPECT_EQ(view->Mesh()->GetTriangles(0), fresh->Mesh()->GetTriangles(0));
        EXPECT_EQ(view->Mesh()->Normals().size(), fan.size());
        // The comparison view is removed at once and leaves nothing behind in the scene; its
        // points have already been copied out.
        engine::DestroyImmediate(o);
        return fan;
    }
};

// The sizes are compared first, which keeps the index valid for both lists. Each vertex may then
// be off by up to 1e-5, enough for rounding but not for a real change.
bool Same(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Vector3::Distance(a[i], b[i]) > 1e-5f) return false;
    }
    return true;
}

TEST(ViewAreaTest, TheFanFollowsEveryChangeItDependsOn) {
    // One change made to a finished fan. Where shows is false, the rebuilt fan is expected to
    // equal the old one, so only the match with a fresh view is checked.
    struct Case {
        const char* name;
        std::function<void(Sight&)> change;
        bool shows = true;
    };
    // The visible changes are large enough to alter at least one vertex. Moving the wall from z =
    // 1.2 to 1.6, for example, shifts its near face from 1.1 to 1.5, still within the radius of 2,
    // and lowering the ground brings its top from 0 to -0.45.
    const Case cases[] = {
        {"the eye moves", [](Sight& s) { s.eye->GetTransform().LocalPosition(Vector3(0.3f, 1, 0)); }},
        {"the body moves", [](Sight& s) { s.body->GetTransform().Position(Vector3(0, 0, 0.4f)); }},
        {"the body turns", [](Sight& s) { s.body->GetTransform().Rotate(Vector3(0, 25, 0)); }},
        {"a shorter radius", [](Sight& s) { s.view->_radius = 1.0f; }},
        {"a wider angle", [](Sight& s) { s.view->_angle = 150.0f; }},
        {"another quality", [](Sight& s) { s.view->_quality = 5; }},
        {"a wall moves", [](Sight& s) { s.wall->GetTransform().Position(Vector3(0, 1, 1.6f)); }},
        {"a wall grows", [](Sight& s) { s.wall->GetComponent<engine::BoxCollider>()->Size(Vector3(3, 2, 0.2f)); }},
        {"a wall is disabled", [](Sight& s) { s.wall->GetComponent<engine::BoxCollider>()->Enabled(false); }},
        {"a wall's object is deactivated", [](Sight& s) { s.side->SetActive(false); }},
        {"a wall leaves the walls' layer", [](Sight& s) { s.wall->Layer(UnitWorld::UnitLayer()); }},
        {"a wall is destroyed", [](Sight& s) { engine::DestroyImmediate(s.wall); }},
        {"a wall is added", [](Sight& s) { s.world.AddWall(Vector3(-0.8f, 1, 0.6f), Vector3(0.5f, 2, 0.2f)); }},
        {"the ground moves", [](Sight& s) { s.ground->GetTransform().Position(Vector3(1.1f, -0.05f, 0)); }},
        {"the ground is lowered", [](Sight& s) { s.ground->GetTransform().Position(Vector3(0.9f, -0.5f, 0)); }},
        {"a trigger wall stops counting",
         [](Sight& s) {
             // The fan is first brought up to date with the wall as a trigger. After that only the
             // global query setting changes, so the view has to notice it although no collider was
             // touched.
             s.wall->GetComponent<engine::BoxCollider>()->IsTrigger(true);
             s.view->UpdateMesh();
             engine::Physics::QueriesHitTriggers(false);
         }},
        {"someone else writes the mesh",
         [](Sight& s) { s.view->Mesh()->Vertices(std::vector<Vector3>(s.Fan().size(), Vector3::One())); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so changes do not add up.
        Sight s;
        s.view->UpdateMesh();
        const std::vector<Vector3> before = s.Fan();
        // Both views must agree before the change, or a later mismatch could not be blamed on it.
        ASSERT_TRUE(Same(before, s.FreshFan()));
        c.change(s);
        s.view->UpdateMesh();
        EXPECT_TRUE(Same(s.Fan(), s.FreshFan()));
        if (c.shows) {
            EXPECT_FALSE(Same(s.Fan(), before)) << "the change should show in the fan";
        }
    }
}

// The fan sees from the eye but lies on the ground, and ends at walls and where the ground ends.
TEST(ViewAreaTest, TheFanLiesOnTheGroundAndEndsAtWallsAndTheGroundsEdge) {
    Sight s;
    // Shifting the body puts the eye at z = 0.1, so distances measured from the eye differ from
    // those measured from the origin.
    s.body->GetTransform().Position(Vector3(0, 0, 0.1f));
    s.view->_quality = 16;
    s.view->UpdateMesh();
    const std::vector<Vector3> fan = s.Fan();
    // A quality of 16 divides the angle into 16 slices, which takes 17 rays; the vertex at the eye
    // makes 18.
    ASSERT_EQ(fan.size(), 18u);
    const engine::Transform& at = s.eye->GetTransform();
    int cutAtTheEdge = 0;
    int cutAtAWall = 0;
    for (size_t i = 0; i < fan.size(); ++i) {
        const Vector3 p = at.TransformPoint(fan[i]);
        // The eye is at height 1, but the fan is drawn 0.06 above the ground's top.
        EXPECT_NEAR(p.y, 0.06f, 1e-4f) << "vertex " << i << " lies just above the ground";
        EXPECT_GE(p.x, -1.2f - 1e-4f) << "vertex " << i << " is off the ground";
        if (std::fabs(p.x + 1.2f) < 1e-3f) ++cutAtTheEdge;
        // The middle wall's near face is at z = 1.2 - 0.1 = 1.1 and the side wall's left face at x
        // = 1.5 - 0.1 = 1.4.
        if (std::fabs(p.z - 1.1f) < 1e-3f || std::fabs(p.x - 1.4f) < 1e-3f) ++cutAtAWall;
        // Vertex 0 is the fan's tip. The others may lie at most one radius from the eye, measured
        // along the ground.
        if (i > 0) {
            EXPECT_LE(Vector3::Distance(Vector3(p.x, 0, p.z), Vector3(0, 0, 0.1f)), 2.0f + 1e-4f) << "vertex " << i;
        }
    }
    // Rays are 90 / 16 = 5.625 degrees apart. At 45 and 39.375 degrees to the left a length of 2
    // reaches x = -1.41 and -1.27, past the edge at -1.2; the next, at 33.75 degrees, reaches only
    // -1.11.
    EXPECT_GE(cutAtTheEdge, 2) << "the rays on the left end at the ground's edge";
    EXPECT_GE(cutAtAWall, 4) << "the middle and right rays end at the walls";
    // Ground that lies under the whole reach cuts nothing.
    s.ground->GetTransform().Position(Vector3(0, -0.05f, 0));
    // The ground now spans -4 to 4 with its top still at 0, so no ray of length 2 gets to its
    // edge.
    s.ground->GetComponent<engine::BoxCollider>()->Size(Vector3(8, 0.1f, 8));
    s.view->UpdateMesh();
    // Index 1 is the leftmost ray, 45 degrees off the middle, so its x is -2 * sin(45°), or minus
    // the square root of 2.
    EXPECT_NEAR(at.TransformPoint(s.Fan()[1]).x, -std::sqrt(2.0f), 1e-3f) << "the leftmost ray reaches its full length";

    // No ground under the eye: the fan is drawn where the eye is, as far as the walls let it.
    engine::DestroyImmediate(s.ground);
    s.view->UpdateMesh();
    // These points are not transformed, so a y of 0 means the height of the eye.
    for (const Vector3& v : s.Fan()) EXPECT_NEAR(v.y, 0.0f, 1e-5f);
}

TEST(ViewAreaTest, AFanWithNothingChangedIsKeptAndStaysTheFanItWould) {
    Sight s;
    s.view->UpdateMesh();
    // Comparing vertices could not tell a kept fan from an identical new one; the version can.
    const uint64_t written = s.view->Mesh()->Version();
    const std::vector<Vector3> fan = s.Fan();

    s.view->UpdateMesh();
    // Things the fan does not depend on: a unit's collider moving, a wall on another layer, other objects.
    engine::SceneObject* unit = s.world.Body("Unit", Vector3(0, 0, 1), 0.3f);
    unit->GetTransform().Position(Vector3(0.2f, 0, 0.9f));
    // The box leaves the walls' layer before the next UpdateMesh. Nearer to the eye than the wall
    // at z = 1.1, it would cut the middle rays if it still counted.
    engine::SceneObject* other = s.world.AddWall(Vector3(0, 1, 0.5f), Vector3(2, 2, 0.2f));
    other->Layer(UnitWorld::UnitLayer());
    other->GetTransform().Position(Vector3(0, 1, 0.6f));
    // Frames pass with nothing relevant changed, so time alone must not cause a rebuild either.
    s.world.Steps(3);
    s.view->UpdateMesh();

    EXPECT_EQ(s.view->Mesh()->Version(), written) << "the fan was rebuilt";
    EXPECT_TRUE(Same(s.Fan(), fan));
    // Guards against a fan that was kept although it had become outdated.
    EXPECT_TRUE(Same(s.Fan(), s.FreshFan()));
}

}  // namespace
}  // namespace unit_test

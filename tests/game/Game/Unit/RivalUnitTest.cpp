/*
 * Checks what an officer sees, how it reacts, and the fan-shaped mesh that shows its view. Most
 * tests place one prisoner and one officer, call Init, start both and step the world, because the
 * search runs as time passes. A sighting shows on both sides, so the prisoner's state is checked
 * as well as the officer's. A unit without a route stays Idle after StartMove, and that is the
 * state expected when nothing was seen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "game/Testing/UnitWorld.h"

namespace unit_test {
namespace {

using engine::Vector3;

// Zero degrees points along +z, the way the officer faces, and positive angles go towards +x.
Vector3 AtAngle(float degrees, float distance) {
    const float rad = degrees * engine::Mathf::Deg2Rad;
    return Vector3(std::sin(rad) * distance, 0, std::cos(rad) * distance);
}

// One prisoner position against a view distance of 2; the name is printed when a check fails.
struct SightCase {
    const char* name;
    float viewAngle;
    Vector3 prisoner;
    bool seen;
};

TEST(RivalUnitTest, SightByRadiusAndAngle) {
    // The prisoner's radius counts for the distance: 2.2 - 0.3 = 1.9 is within 2, while 2.4 - 0.3
    // = 2.1 is not. It does not widen the angle: a view of 90 degrees ends at 45 to each side, so
    // 46 is out even at a distance of 1.5.
    const SightCase cases[] = {
        {"2.2 away minus radius 0.3 is inside 2", 90, Vector3(0, 0, 2.2f), true},
        {"2.4 away is outside", 90, Vector3(0, 0, 2.4f), false},
        {"44 degrees off of 90", 90, AtAngle(44, 1.5f), true},
        {"46 degrees off of 90", 90, AtAngle(46, 1.5f), false},
        {"behind with 360", 360, AtAngle(180, 1.5f), true},
        {"aside with 360", 360, AtAngle(-100, 1.5f), true},
    };
    for (const SightCase& c : cases) {
        UnitWorld world;
        PlayerUnit* prisoner = world.AddPrisoner("P", c.prisoner);
        RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 0), 2.0f, c.viewAngle);
        world.Init();
        prisoner->StartMove();
        officer->StartMove();
        world.Steps(1);
        EXPECT_EQ(prisoner->State() == UnitState::Found, c.seen) << c.name;
        EXPECT_EQ(officer->State() == UnitState::Found, c.seen) << c.name;
        EXPECT_EQ(officer->_exclamationIcon->ActiveSelf(), c.seen) << c.name;
    }
}

TEST(RivalUnitTest, AWallHidesAPrisonerAndCutsTheFan) {
    UnitWorld world;
    PlayerUnit* prisoner = world.AddPrisoner("P", Vector3(0, 0, 1.5f));
    RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 0), 2.0f, 90.0f);
    // The wall is 0.2 thick around z = 0.8, so its near face is at 0.7, between the officer and
    // the prisoner at 1.5. It is also wide enough to cross the whole view.
    world.AddWall(Vector3(0, 1, 0.8f), Vector3(4, 2, 0.2f));
    // Four slices need five points on the rim plus the centre, so 6 vertices and 4 * 3 = 12
    // indices. With the centre at index 0, the middle rim point is index 3.
    officer->ViewArea()->_quality = 4;
    world.Init();
    prisoner->StartMove();
    officer->StartMove();
    world.Steps(2);
    EXPECT_EQ(prisoner->State(), UnitState::Idle);
    EXPECT_EQ(officer->State(), UnitState::Idle);

    engine::Mesh* mesh = officer->ViewArea()->Mesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->Vertices().size(), 6u);
    EXPECT_EQ(mesh->GetTriangles(0).size(), 12u);
    // The middle ray points straight ahead and stops at the wall's near face.
    EXPECT_NEAR(mesh->Vertices()[3].z, 0.7f, 1e-3f);
    EXPECT_NEAR(mesh->Vertices()[3].x, 0.0f, 1e-4f);
}

TEST(RivalUnitTest, TwoSeenAtOnceTheOfficerTurnsToTheFirst) {
    UnitWorld world;
    // Both prisoners stand 45 degrees to one side and equally far away, so distance cannot decide
    // between them.
    PlayerUnit* first = world.AddPrisoner("P1", Vector3(1, 0, 1));
    PlayerUnit* second = world.AddPrisoner("P2", Vector3(-1, 0, 1), PlayerUnitType::Minion);
    RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 0), 2.0f, 180.0f);
    world.Init();
    // The element type is spelled out because a plain braced list of PlayerUnit and RivalUnit
    // pointers has no common type to deduce.
    for (UnitBase* u : std::initializer_list<UnitBase*>{first, second, officer}) u->StartMove();
    world.Steps(1);
    EXPECT_EQ(officer->State(), UnitState::Found);
    EXPECT_EQ(first->State(), UnitState::Found);
    // The minion is seen too, and goes to grab the officer.
    EXPECT_EQ(second->State(), UnitState::Grab);
    world.engine.RunSeconds(1.1f);
    // Facing the first prisoner fully gives x = sin 45, about 0.707; turning to the second would
    // make it negative.
    EXPECT_GT(officer->GetTransform()->Forward().x, 0.7f);
}

TEST(RivalUnitTest, APrisonerThatIsBusyIsNotSeen) {
    // The prisoner stands one unit straight ahead, so its state is the one thing that can keep it
    // from being seen.
    for (UnitState state : {UnitState::Found, UnitState::Grab, UnitState::Strike}) {
        UnitWorld world;
        PlayerUnit* prisoner = world.AddPrisoner("P", Vector3(0, 0, 1));
        RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 0));
        world.Init();
        officer->StartMove();
        prisoner->State(state);
        world.Steps(1);
        EXPECT_EQ(officer->State(), UnitState::Idle) << static_cast<int>(state);
    }
}

TEST(RivalUnitTest, AHeldOrStruckOfficerStopsSearchingUntilReset) {
    for (bool strike : {false, true}) {
        UnitWorld world;
        PlayerUnit* prisoner = world.AddPrisoner("P", Vector3(0, 0, 5));
        RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 0));
        world.Init();
        officer->StartMove();
        if (strike) {
            officer->Strike(*prisoner);
        } else {
            officer->Grab(*prisoner);
        }
        // The prisoner comes into view only after the officer has been held or struck, so being
        // found here would mean the search was still running.
        prisoner->GetTransform()->Position(Vector3(0, 0, 1));
        prisoner->StartMove();
        world.Steps(2);
        EXPECT_EQ(prisoner->State(), UnitState::Idle) << strike;
        EXPECT_FALSE(officer->ViewArea()->GetSceneObject()->ActiveSelf()) << strike;

        // The reset brings back the view and the collider, and StartMove sets the search going
        // again. The prisoner has not moved and is now found at once.
        officer->Reset();
        EXPECT_TRUE(officer->ViewArea()->GetSceneObject()->ActiveSelf()) << strike;
        EXPECT_TRUE(officer->MyCollider()->Enabled()) << strike;
        officer->StartMove();
        world.Steps(1);
        EXPECT_EQ(prisoner->State(), UnitState::Found) << strike;
    }
}

TEST(RivalUnitTest, APatrolWalksItsRouteOnceAndKeepsSearching) {
    UnitWorld world;
    engine::SceneObject* route = engine::SceneObject::Create("Route", world.scene);
    auto* container = route->AddComponent<engine::SplineContainer>();
    container->MainSpline().Add(engine::BezierKnot(Vector3(0, 0, 0)));
    container->MainSpline().Add(engine::BezierKnot(Vector3(0, 0, 1)));
    auto* spline = route->AddComponent<SplinePath>();
    spline->_splineContainer = container;
    RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 0), 0.5f, 90.0f);
    // The route starts as a child of the officer and would move along with it. Init has to hang it
    // under the stage, which is checked below.
    route->GetTransform().SetParent(officer->GetTransform(), true);
    officer->_spline = spline;
    officer->MoveSpeed(2.0f);
    world.Init();
    EXPECT_EQ(route->GetTransform().Parent(), world.stage->GetTransform());
    officer->StartMove();
    EXPECT_EQ(officer->State(), UnitState::Move);
    // 40 steps are 0.8 s, while 0.9 units at speed 2 take 0.45 s, so the walk is long over.
    world.Steps(40);
    EXPECT_EQ(officer->State(), UnitState::Idle);
    EXPECT_TRUE(officer->IsMoveEnd());
    // The route is sampled every 0.1 without its end, so a route of length 1 has its last point at
    // 0.9.
    EXPECT_NEAR(officer->GetTransform()->Position().z, 0.9f, 1e-3f);

    // Standing at the route's end it still looks ahead: a prisoner in view, out of reach, is seen.
    PlayerUnit* late = world.AddPrisoner("Late", Vector3(0, 0, 1.6f));
    // The prisoner joins after world.Init(), so the stage is initialised again and the unit by
    // hand before it starts. It is 1.6 - 0.9 = 0.7 away; less its radius of 0.3 that is 0.4,
    // inside the view distance of 0.5.
    world.stage->Init();
    late->Initialize(nullptr, nullptr);
    late->StartMove();
    world.Steps(1);
    EXPECT_EQ(late->State(), UnitState::Found);
    EXPECT_EQ(officer->State(), UnitState::Found);
}

TEST(RivalUnitTest, AViewOfQualityZeroStillDrawsOneTriangle) {
    UnitWorld world;
    RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 0), 2.0f, 90.0f);
    world.Init();
    officer->ViewArea()->GenerateMesh(2.0f, 90.0f, 0);
    engine::Mesh* mesh = officer->ViewArea()->Mesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->Vertices().size(), 3u);
    EXPECT_EQ(mesh->GetTriangles(0).size(), 3u);
    // An angle divided by a quality of zero would put infinite or NaN values into the vertices.
    for (const Vector3& v : mesh->Vertices()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
    // The two rim points must mirror each other, at 45 degrees to each side.
    EXPECT_NEAR(mesh->Vertices()[1].x, -mesh->Vertices()[2].x, 1e-4f) << "the fan spans the whole angle";
    EXPECT_NEAR(Vector3(mesh->Vertices()[2]).Magnitude(), 2.0f, 1e-4f);
}

}  // namespace
}  // namespace unit_test

/*
 * Drives a swinging officer through its turns and checks both its angle and the two arcs that show
 * the area it will sweep and has swept. AddSwinger sets up the unit and its splines, and
 * world.Init() must follow before any arc is read. The arc tests set the angle and rebuild by
 * hand; the others call StartMove and let time pass. Angles are in degrees from the start facing,
 * positive towards +x.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "game/Testing/UnitWorld.h"

namespace unit_test {
namespace {

using engine::Vector3;

// The pointers are borrowed from the world the swinger was added to and must not be used after it
// is gone.
struct Swinger {
    RivalUnitSwing* unit;
    engine::SplineContainer* front;
    engine::SplineContainer* rear;
};

// The sign of swingAngle gives the side to turn to, speed is in degrees per second, and idle is
// the pause in seconds before a turn. The view is 60 degrees wide, so it reaches 30 to each side;
// the knot angles expected below rest on that.
Swinger AddSwinger(UnitWorld& world, float swingAngle, bool loop, float idle = 0.0f, float speed = 45.0f) {
    auto* unit = world.Officer<RivalUnitSwing>("S", Vector3(0, 0, 0), 2.0f, 60.0f);
    unit->_swingAngle = swingAngle;
    unit->_isLoop = loop;
    unit->_idleDuration = idle;
    unit->MoveSpeed(speed);
    Swinger s{unit, nullptr, nullptr};
    // The order matters: index 0 is the front arc and index 1 the rear one, in both lists of the
    // unit.
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* o = engine::SceneObject::Create(i == 0 ? "Front" : "Rear", world.scene);
        o->GetTransform().SetParent(unit->GetTransform(), false);
        auto* container = o->AddComponent<engine::SplineContainer>();
        auto* mesh = o->AddComponent<SplinePlaneMesh>();
        mesh->SplineContainer(container);
        unit->_swingAreaSplines.emplace_back(container);
        unit->_splineMeshes.emplace_back(mesh);
        (i == 0 ? s.front : s.rear) = container;
    }
    return s;
}

/// Knot angles in degrees, as seen from the officer's start facing.
std::vector<float> KnotAngles(const engine::SplineContainer& container) {
    // With x as the first argument, atan2 measures from +z towards +x. Rounding to a thousandth of
    // a degree lets callers compare whole lists with ==. On the way it also checks that each knot
    // lies on the unit circle.
    std::vector<float> out;
    for (const engine::BezierKnot& k : container.Splines()[0].Knots()) {
        out.push_back(std::round(std::atan2(k.position.x, k.position.z) * engine::Mathf::Rad2Deg * 1000.0f) / 1000.0f);
        EXPECT_NEAR(k.position.Magnitude(), 1.0f, 1e-5f);
    }
    return out;
}

TEST(RivalUnitSwingTest, TheFrontArcCoversWhatTheSectorDoesNot) {
    struct Case {
        float swing;
        float angle;
        std::vector<float> knots;
    };
    // A swing of 90 with a view of 30 to each side reaches out to 120. At angle 0 the view covers
    // up to 30, so the arc runs from 120 back to 30 in steps of 20, with a last step of 10. At
    // angle 90 the view itself reaches 120 and the arc shrinks to two equal knots.
    const Case cases[] = {
        {90, 0, {120, 100, 80, 60, 40, 30}},
        {90, 90, {120, 120}},
        {-90, 0, {-120, -100, -80, -60, -40, -30}},
    };
    for (const Case& c : cases) {
        UnitWorld world;
        Swinger s = AddSwinger(world, c.swing, false);
        world.Init();
        s.unit->_angle = c.angle;
        s.unit->UpdateSwingArea();
        EXPECT_EQ(KnotAngles(*s.front), c.knots) << c.swing << " at " << c.angle;
    }
}

TEST(RivalUnitSwingTest, TheRearArcGrowsWithTheSwing) {
    UnitWorld world;
    Swinger s = AddSwinger(world, 90, true);
    world.Init();
    EXPECT_TRUE(s.rear->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(KnotAngles(*s.rear), (std::vector<float>{-30, -30}));
    // The view's trailing edge is now at 50 - 30 = 20, so the arc goes from -30 to 20 in steps of
    // 20 and ends with a shorter one.
    s.unit->_angle = 50;
    s.unit->UpdateSwingArea();
    EXPECT_EQ(KnotAngles(*s.rear), (std::vector<float>{-30, -10, 10, 20}));
}

TEST(RivalUnitSwingTest, ALoopPausesThenTurnsEachWay) {
    UnitWorld world;
    // One second of pause, then 90 degrees at 45 per second: the far end is reached after 3 s, and
    // the start again after another 3.
    Swinger s = AddSwinger(world, 90, true, 1.0f, 45.0f);
    world.Init();
    s.unit->StartMove();
    EXPECT_EQ(s.unit->State(), UnitState::Move);
    world.engine.RunSeconds(1.0f);
    EXPECT_NEAR(s.unit->SwingAngle(), 0.0f, 1e-3f);
    world.engine.RunSeconds(1.0f);
    // A step of 0.02 s turns the officer by 0.9 degrees, so the tolerance of 1 allows for one step
    // more or less.
    EXPECT_NEAR(s.unit->SwingAngle(), 45.0f, 1.0f);
    world.engine.RunSeconds(1.02f);
    EXPECT_NEAR(s.unit->SwingAngle(), 90.0f, 1e-3f);
    EXPECT_NEAR(s.unit->GetTransform()->Forward().x, 1.0f, 1e-3f);
    EXPECT_TRUE(s.unit->IsReturn());
    world.engine.RunSeconds(3.0f);
    EXPECT_NEAR(s.unit->SwingAngle(), 0.0f, 1e-3f);
    EXPECT_FALSE(s.unit->IsReturn());
}

TEST(RivalUnitSwingTest, WithASpeedOfZeroTheTurnIsMadeAtOnce) {
    UnitWorld world;
    Swinger s = AddSwinger(world, 90, false, 0.5f, 0.0f);
    world.Init();
    s.unit->StartMove();
    // Still inside the pause of 0.5 s: a speed of zero skips the turning time but not the wait.
    world.engine.RunSeconds(0.4f);
    EXPECT_NEAR(s.unit->SwingAngle(), 0.0f, 1e-3f);
    world.engine.RunSeconds(0.2f);
    EXPECT_NEAR(s.unit->SwingAngle(), 90.0f, 1e-3f);
    EXPECT_FALSE(world.engine.Logs().Contains("duration")) << "no endless turn was asked for";
}

TEST(RivalUnitSwingTest, AOneWaySwingStaysAtTheFarEnd) {
    UnitWorld world;
    Swinger s = AddSwinger(world, -90, false, 0.0f, 90.0f);
    world.Init();
    EXPECT_FALSE(s.rear->GetSceneObject()->ActiveSelf());
    s.unit->StartMove();
    // The turn takes 1 s; the other two would show a way back if there were one.
    world.engine.RunSeconds(3.0f);
    EXPECT_EQ(s.unit->State(), UnitState::Idle);
    EXPECT_NEAR(s.unit->SwingAngle(), -90.0f, 1e-3f);
    EXPECT_NEAR(s.unit->GetTransform()->Forward().x, -1.0f, 1e-3f);
}

TEST(RivalUnitSwingTest, AResetMidTurnGoesBackToTheStart) {
    UnitWorld world;
    Swinger s = AddSwinger(world, 90, true, 0.0f, 45.0f);
    world.Init();
    s.unit->StartMove();
    // The way out takes 2 s, so the officer is half a second into its return, at about 67.5
    // degrees.
    world.engine.RunSeconds(2.5f);
    ASSERT_TRUE(s.unit->IsReturn());
    // Found hides both arcs, which gives the reset something to bring back. The unit stands in for
    // the other party.
    s.unit->Found(*s.unit);
    ASSERT_FALSE(s.front->GetSceneObject()->ActiveSelf());
    s.unit->Reset();
    EXPECT_EQ(s.unit->SwingAngle(), 0.0f);
    EXPECT_FALSE(s.unit->IsReturn());
    EXPECT_TRUE(s.front->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(s.rear->GetSceneObject()->ActiveSelf());
    EXPECT_NEAR(s.unit->GetTransform()->Forward().z, 1.0f, 1e-4f);
    // A turn that was still running would move the angle in these steps.
    world.Steps(5);
    EXPECT_EQ(s.unit->SwingAngle(), 0.0f);
}

TEST(RivalUnitSwingTest, SeeingAPrisonerMidTurnStopsTheSwing) {
    UnitWorld world;
    Swinger s = AddSwinger(world, 90, true, 0.0f, 45.0f);
    // Seen from the officer, this is about 67 degrees to the side and 1.3 away. The view reaches
    // 30 ahead of the swing, so the prisoner comes into sight near 37 degrees.
    PlayerUnit* prisoner = world.AddPrisoner("P", Vector3(1.2f, 0, 0.5f));
    world.Init();
    prisoner->StartMove();
    s.unit->StartMove();
    ASSERT_TRUE(world.engine.RunUntil([&] { return prisoner->State() == UnitState::Found; }, 200));
    const float angle = s.unit->SwingAngle();
    EXPECT_GT(angle, 10.0f);
    EXPECT_LT(angle, 90.0f);
    EXPECT_EQ(s.unit->State(), UnitState::Found);
    EXPECT_FALSE(s.front->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(s.rear->GetSceneObject()->ActiveSelf());
    world.Steps(20);
    // Compared exactly, since a stopped swing must not move at all.
    EXPECT_EQ(s.unit->SwingAngle(), angle);
}

}  // namespace
}  // namespace unit_test

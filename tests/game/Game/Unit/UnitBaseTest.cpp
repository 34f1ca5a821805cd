/*
 * Exercises the walking, stopping, turning, resetting and grabbing that prisoners and officers
 * have in common, plus the choice of animation names. The unit tests build a fresh UnitWorld,
 * place units at round coordinates, call Init and then advance time in fixed steps or seconds
 * before reading state, transform and body. Expected numbers follow from the 0.02 s step and the
 * distances between the points. The last test needs no stage and drives a lone model on a bare
 * engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/Game/Unit/UnitModel.h"
#include "game/Testing/UnitWorld.h"

namespace unit_test {
namespace {

using engine::Vector3;

// Keeps the points in the order given. The result has to live in a local of the test, because
// units are handed its address and one test compares that very pointer after a reset.
PathManager Line(std::initializer_list<Vector3> points) {
    PathManager path;
    for (const Vector3& p : points) path.AddPosition(p);
    return path;
}

TEST(UnitBaseTest, StartMoveWithoutAWalkablePathStaysIdle) {
    // Zero stands for no path set and one for a path of a single point. Neither gives a segment to
    // walk along, so both must leave the unit idle where it was placed.
    for (int points : {0, 1}) {
        UnitWorld world;
        PlayerUnit* unit = world.AddPrisoner("P", Vector3(1, 0, 1));
        world.Init();
        PathManager path = Line({Vector3(1, 0, 1)});
        if (points == 1) unit->SetPath(&path);
        unit->StartMove();
        world.Steps(3);
        EXPECT_EQ(unit->State(), UnitState::Idle) << points;
        EXPECT_FALSE(unit->IsMoveEnd()) << points;
        EXPECT_TRUE(unit->GetTransform()->Position() == Vector3(1, 0, 1)) << points;
        // UnitWorld::Body creates the body kinematic, so false here shows that the unit has
        // released it even though no walk began.
        EXPECT_FALSE(unit->MyRigidbody()->IsKinematic()) << points;
    }
}

TEST(UnitBaseTest, OvershootStopsOnTheLastPointInTheSameStep) {
    UnitWorld world;
    PlayerUnit* unit = world.AddPrisoner("P", Vector3(0, 0, 0));
    world.Init();
    PathManager path = Line({Vector3(0, 0, 0), Vector3(0, 0, 0.5f)});
    unit->SetPath(&path);
    // Speed is per second: at 100, one 0.02 s step would cover 2 units of a path only 0.5 long.
    // The distance must therefore be cut to the path's length within that step.
    unit->MoveSpeed(100.0f);
    unit->StartMove();
    ASSERT_EQ(unit->State(), UnitState::Move);
    world.Steps(1);
    EXPECT_FLOAT_EQ(unit->MoveDistance(), 0.5f);
    EXPECT_EQ(unit->State(), UnitState::Idle);
    EXPECT_TRUE(unit->IsMoveEnd());
    // The position is read a step later than the state, so the test does not demand that the
    // transform has already caught up in the step that ends the walk.
    world.Steps(1);
    EXPECT_NEAR(unit->GetTransform()->Position().z, 0.5f, 1e-4f);
}

TEST(UnitBaseTest, ResetPutsAWalkerBackAndKeepsItsPath) {
    UnitWorld world;
    PlayerUnit* unit = world.AddPrisoner("P", Vector3(0, 0, 0));
    world.Init();
    PathManager path = Line({Vector3(0, 0, 0), Vector3(2, 0, 0)});
    unit->SetPath(&path);
    unit->StartMove();
    // Twenty steps are 0.4 s. At the default speed of one unit per second that is about 0.4 along
    // x, clear of the 0.2 checked next.
    world.Steps(20);
    ASSERT_GT(unit->GetTransform()->Position().x, 0.2f);
    // The unit must have turned by now, or finding the identity rotation after the reset would
    // prove nothing.
    ASSERT_FALSE(unit->GetTransform()->Rotation() == engine::Quaternion::Identity());

    unit->Reset();
    EXPECT_EQ(unit->State(), UnitState::Stop);
    EXPECT_EQ(unit->MoveDistance(), 0.0f);
    EXPECT_TRUE(unit->GetTransform()->Position() == Vector3(0, 0, 0));
    EXPECT_TRUE(unit->GetTransform()->Rotation() == engine::Quaternion::Identity());
    EXPECT_EQ(unit->Path(), &path);

    unit->StartMove();
    world.Steps(1);
    // One step's worth of distance shows that the second walk begins at zero instead of carrying
    // on from the first.
    EXPECT_NEAR(unit->MoveDistance(), UnitWorld::kStep, 1e-5f);
}

TEST(UnitBaseTest, GoalOnAnIdleUnitChangesNothing) {
    UnitWorld world;
    RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 0));
    world.Init();
    // The officer has no path, so this call leaves it idle, which is the state the test needs
    // before Goal.
    officer->StartMove();
    ASSERT_EQ(officer->State(), UnitState::Idle);
    officer->Goal();
    EXPECT_EQ(officer->State(), UnitState::Idle);
    EXPECT_FALSE(officer->IsMoveEnd());
}

TEST(UnitBaseTest, ABumpedBodyKeepsNoVelocity) {
    UnitWorld world;
    PlayerUnit* unit = world.AddPrisoner("P", Vector3(0, 0, 0));
    world.Init();
    unit->StartMove();
    // Left alone, 3 units per second would shift the body 0.06 in a single step, far over the
    // 0.001 allowed below. Both velocities must be cleared before they can carry it away.
    unit->MyRigidbody()->Velocity(Vector3(3, 0, 0));
    unit->MyRigidbody()->AngularVelocity(Vector3(0, 2, 0));
    world.Steps(2);
    EXPECT_TRUE(unit->MyRigidbody()->Velocity() == Vector3::Zero());
    EXPECT_TRUE(unit->MyRigidbody()->AngularVelocity() == Vector3::Zero());
    EXPECT_NEAR(unit->GetTransform()->Position().x, 0.0f, 1e-3f);
}

TEST(UnitBaseTest, LookAtTurnsOnTheGroundPlaneAndCallsBack) {
    UnitWorld world;
    PlayerUnit* unit = world.AddPrisoner("P", Vector3(0, 0, 0));
    // The officer stands 5 units higher, so a turn straight at it would tilt the prisoner. Only
    // the x offset may count, which gives a forward of (1, 0, 0).
    RivalUnit* officer = world.AddOfficer("R", Vector3(3, 5, 0));
    world.Init();
    bool done = false;
    unit->LookAt(*officer, [&] { done = true; });
    world.engine.RunSeconds(1.1f);
    EXPECT_TRUE(done);
    const Vector3 forward = unit->GetTransform()->Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
}

// One row of expected names for the same animation, picked by the model's _isPolice flag. Only
// Idle and Move differ between the two columns.
struct AnimeName {
    UnitAnimeType type;
    const char* prisoner;
    const char* police;
};

TEST(UnitBaseTest, AResetEndsTheRunningGrabSoItsOfficerIsNotHeldAfterTheRetry) {
    UnitWorld world;
    world.AddPrisoner("B", Vector3(-5, 0, 0));
    PlayerUnit* minion = world.AddPrisoner("M", Vector3(0, 0, 0), PlayerUnitType::Minion);
    // A view radius of 0.1 keeps the officer from noticing a minion that starts 3 units away.
    RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 3), 0.1f);
    world.Init();
    minion->MoveSpeed(2.0f);
    minion->Grab(*officer);
    // At speed 2 the minion covers at most 0.6 units in 0.3 s, so the reset below interrupts the
    // run well before it reaches the officer.
    world.engine.RunSeconds(0.3f);
    ASSERT_GT(minion->GetTransform()->Position().z, 0.2f) << "the grab run is under way";

    minion->Reset();
    officer->Reset();
    // Three units at speed 2 take 1.5 s, so a run that survived the reset would have arrived
    // within these two seconds.
    world.engine.RunSeconds(2.0f);
    EXPECT_NE(officer->State(), UnitState::Grab) << "the stopped run holds nobody";
    EXPECT_TRUE(officer->ViewArea()->GetSceneObject()->ActiveSelf());
    EXPECT_LT(Vector3::Distance(minion->GetTransform()->Position(), Vector3(0, 0, 0)), 1e-5f);
}

TEST(UnitModelTest, StateNamesByModel) {
    const AnimeName table[] = {
        {UnitAnimeType::Idle, "Prisoner_idle", "police_idle"},
        {UnitAnimeType::Move, "Prisoner_run", "police_walk"},
        {UnitAnimeType::Success, "Prisoner_success", "Prisoner_success"},
        {UnitAnimeType::Surprise, "Prisoner_surprise", "Prisoner_surprise"},
        {UnitAnimeType::Found, "police_pointing", "police_pointing"},
        {UnitAnimeType::Grab, "Prisoner_grab", "Prisoner_grab"},
        {UnitAnimeType::Hold, "police_hold", "police_hold"},
        {UnitAnimeType::Strike, "Prisoner_strike", "Prisoner_strike"},
        {UnitAnimeType::FallDown, "police_fallDown", "police_fallDown"},
    };
    engine::testing::TestEngine engine;
    auto* model = engine::SceneObject::Create("Model")->AddComponent<UnitModel>();
    for (const AnimeName& row : table) {
        // The same model is switched back and forth, so the name has to follow the flag at the
        // moment of the call.
        model->_isPolice = false;
        EXPECT_EQ(model->GetAnimeName(row.type), row.prisoner);
        model->_isPolice = true;
        EXPECT_EQ(model->GetAnimeName(row.type), row.police);
    }
    // Catching by hand lets the test read the message, which must contain the offending number.
    // FAIL covers the case where nothing is thrown.
    try {
        model->GetAnimeName(static_cast<UnitAnimeType>(9));
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find('9'), std::string::npos);
    }
}

}  // namespace
}  // namespace unit_test

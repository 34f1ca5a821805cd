/*
 * Plays levels from stroke to outcome and checks the units, the items and the game state. Each
 * test builds its own LevelWorld, starts a stage, draws a path and then runs frames until an
 * awaited state, because the walk goes on after the finger is lifted. Waits are wrapped in ASSERT
 * where the later checks would mean nothing without that state.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "game/Game/Item/ItemBase.h"
#include "game/Game/Unit/RivalUnitSwing.h"
#include "tests/scenarios/LevelWorld.h"

namespace {

using Project::Game::GameState;
using Project::Game::VirtualCameraType;
using Project::Game::Item::ItemBase;
using Project::Game::Unit::UnitState;
using scenario::LevelWorld;

TEST(MainRoadTest, AStrokeAroundTheOfficersViewWins) {
    LevelWorld world;
    world.Start("Stages/Sneak.prefab");
    auto* boss = world.Prisoner("Boss");
    auto* officer = world.Officer("Officer");
    // The path bulges out to x = 2.5 at the officer's height and comes back to x = 0 at the goal.
    world.Stroke({{0, -4}, {1.5f, -3.5f}, {2.4f, -2}, {2.5f, 0}, {2.4f, 2}, {1.5f, 3.5f}, {0, 4}});
    ASSERT_EQ(boss->State(), UnitState::Move);
    // At 60 frames a second, 900 frames allow the walk 15 seconds.
    ASSERT_TRUE(world.test.RunUntil([&] { return world.game->State() == GameState::Result; }, 900));
    EXPECT_EQ(boss->State(), UnitState::Goal);
    EXPECT_EQ(officer->State(), UnitState::Idle) << "never saw the boss";
    EXPECT_EQ(world.camera->CurrentType(), VirtualCameraType::Goal);
    EXPECT_FALSE(world.draw->GetLine(boss)->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(world.stage->GoalPoint()->GetSceneObject()->ActiveSelf());
}

TEST(MainRoadTest, AStrokeThroughTheViewIsSeen) {
    LevelWorld world;
    world.Start("Stages/Sneak.prefab");
    auto* boss = world.Prisoner("Boss");
    auto* officer = world.Officer("Officer");
    // The same start and end as the winning stroke, but straight along x = 0.
    world.Stroke({{0, -4}, {0, -1}, {0, 4}});
    ASSERT_TRUE(world.test.RunUntil([&] { return boss->State() == UnitState::Found; }, 300));
    EXPECT_LT(boss->GetTransform()->Position().z, -1.5f) << "stopped at the edge of the view";
    EXPECT_TRUE(boss->_terribleIcon->ActiveSelf());
    EXPECT_EQ(officer->State(), UnitState::Found);
    EXPECT_TRUE(officer->_exclamationIcon->ActiveSelf());
    // The position is taken once the boss has been found; 60 frames later it may differ by no more
    // than 0.001.
    const float z = boss->GetTransform()->Position().z;
    world.Seconds(1.0f);
    EXPECT_NEAR(boss->GetTransform()->Position().z, z, 1e-3f) << "the boss stays stopped";
    EXPECT_TRUE(world.units->CheckFailed());
    // A loss shows through CheckFailed alone, while the game state stays at Play; a test that
    // waited for Result here would run into its limit.
    EXPECT_EQ(world.game->State(), GameState::Play) << "a lost level shows no result";
}

TEST(MainRoadTest, AMinionGrabsTheOfficerThatSeesIt) {
    LevelWorld world;
    world.Start("Stages/Gang.prefab");
    auto* minion = world.Prisoner("Minion");
    auto* officer = world.Officer("Officer");
    // The stroke stops at z = -1, and the wait is for the officer's state, as the grab has to show
    // on both units.
    world.Stroke({{1.5f, -4}, {1.5f, -1}});
    ASSERT_TRUE(world.test.RunUntil([&] { return officer->State() == UnitState::Grab; }, 600));
    EXPECT_EQ(minion->State(), UnitState::Grab);
    EXPECT_FALSE(minion->_terribleIcon->ActiveSelf()) << "a minion shows no fright";
    EXPECT_FALSE(world.units->CheckFailed()) << "a caught minion does not lose the level";
}

TEST(MainRoadTest, ThePipeStrikesTheOfficerDownAndThePrisonerWalksOnAfterIt) {
    LevelWorld world;
    world.Start("Stages/Pipe.prefab");
    auto* boss = world.Prisoner("Boss");
    auto* officer = world.Officer("Officer");
    auto* pipe = world.Find<ItemBase>("IronPipe");
    world.Stroke({{0, -4}, {0, 0}, {0, 4}});
    ASSERT_TRUE(world.test.RunUntil([&] { return boss->State() == UnitState::Strike; }, 300));
    // Taking the pipe is recorded twice, on the item and on the unit, and the two have to agree.
    EXPECT_TRUE(pipe->IsGet());
    EXPECT_TRUE(boss->HasIronPipe());
    const float z = boss->GetTransform()->Position().z;
    // 0.7 s is 42 frames, short of the 48 that 0.8 s takes; the further 0.2 s below brings the
    // total to 54, past the end of the strike.
    world.Seconds(0.7f);
    EXPECT_EQ(boss->State(), UnitState::Strike) << "the strike lasts 0.8 s";
    EXPECT_EQ(officer->State(), UnitState::Strike);
    EXPECT_NEAR(boss->GetTransform()->Position().z, z, 1e-3f);
    world.Seconds(0.2f);
    EXPECT_EQ(boss->State(), UnitState::Move);
    ASSERT_TRUE(world.test.RunUntil([&] { return world.game->State() == GameState::Result; }, 600))
        << "the boss walks past the struck officer to the goal";
}

TEST(MainRoadTest, AStrokeEndedAtAWallHandsOverThePathDrawnSoFar) {
    LevelWorld world;
    world.Start("Stages/Sneak.prefab");
    auto* boss = world.Prisoner("Boss");
    world.Stroke({{0, -4}, {-1.5f, -3.5f}, {-2.05f, -0.8f}, {-1, 2}});
    const auto path = world.PathOf(boss);
    // Also makes path.back() below valid, since PathOf may return an empty list.
    ASSERT_GE(path.size(), 2u);
    ASSERT_TRUE(world.test.RunUntil([&] { return boss->IsMoveEnd(); }, 600));
    // Compared with the end of the path the unit was given, not with the stroke's last point (-1,
    // 2), which lies beyond the wall.
    EXPECT_NEAR(boss->GetTransform()->Position().x, path.back().x, 0.05f);
    EXPECT_NEAR(boss->GetTransform()->Position().z, path.back().z, 0.05f);
    EXPECT_TRUE(world.units->CheckFailed()) << "stopping short of the goal loses";
}

TEST(MainRoadTest, ARetryTapResetsUnitsAndItems) {
    LevelWorld world;
    world.Start("Stages/Patrol.prefab");
    auto* boss = world.Prisoner("Boss");
    auto* patrol = world.Officer("PatrolOfficer");
    // Officer returns the base type, and SwingAngle is reached through the derived one; the cast
    // gives null if the stage holds another kind of officer.
    auto* swing = dynamic_cast<Project::Game::Unit::RivalUnitSwing*>(world.Officer("SwingOfficer"));
    ASSERT_NE(swing, nullptr);
    auto* pipe = world.Find<ItemBase>("IronPipe");
    world.Stroke({{-1, -4}, {-2, -2}, {-1, -3}});
    ASSERT_TRUE(world.test.RunUntil([&] { return boss->IsMoveEnd(); }, 600));
    // These three checks show that the pipe, the patrol and the swing have changed, so the values
    // after the tap prove a reset and not an untouched level.
    ASSERT_TRUE(pipe->IsGet());
    ASSERT_GT(patrol->GetTransform()->Position().x, -1.9f) << "the patrol has walked";
    ASSERT_NE(swing->SwingAngle(), 0.0f) << "the swing has turned";

    // The tap alone brings on the retry, with no reset called from here. Tap already runs the
    // closing frame that carries it to the poll, so the checks follow at once, before the patrol
    // has walked far from x = -2.
    world.Tap(1.0f, 3.0f);
    EXPECT_FALSE(world.units->CheckFailed());
    EXPECT_FALSE(pipe->IsGet());
    EXPECT_TRUE(pipe->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(boss->HasIronPipe());
    EXPECT_NEAR(boss->GetTransform()->Position().z, -4.0f, 1e-3f);
    EXPECT_NEAR(patrol->GetTransform()->Position().x, -2.0f, 1e-3f);
    EXPECT_EQ(swing->SwingAngle(), 0.0f);
    // The drawn line has to be emptied as well, or the old path would remain after the units are
    // back at their starts.
    EXPECT_EQ(world.draw->GetLine(boss)->PathManager().PositionCount(), 0);
}

}  // namespace

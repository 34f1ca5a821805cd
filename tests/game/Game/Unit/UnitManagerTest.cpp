/*
 * Plays whole levels through simulated input and checks how the unit manager reacts to presses,
 * releases, failure and the goal. Most tests load a stage prefab into a LevelWorld, draw strokes
 * from a prisoner's start marker, let time pass and then read units, lines, camera and game state.
 * A press on a marker resets the stage and starts a line; the release sets off every prisoner that
 * has a path. The last test builds a stage by hand with recording units to pin down the update
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PublisherSdk.h"
#include "game/Game/Draw/DrawStartPoint.h"
#include "tests/scenarios/LevelWorld.h"

namespace {

using namespace engine;
using Project::Game::GameManager;
using Project::Game::Stage::StageManager;
using Project::Game::Unit::PlayerUnit;
using Project::Game::Unit::RivalUnit;
using Project::Game::Unit::UnitManager;
using Project::Game::Unit::UnitState;
using scenario::LevelWorld;

// Compares the ground position only; height is left out, so a unit may settle vertically without
// failing the test.
void ExpectAt(const Transform* transform, float x, float z) {
    EXPECT_NEAR(transform->Position().x, x, 1e-3f);
    EXPECT_NEAR(transform->Position().z, z, 1e-3f);
}

TEST(UnitManagerTest, APressOffEveryMarkerDoesNothingWhileTheLevelIsOpen) {
    LevelWorld world;
    world.Start("Stages/Gang.prefab");
    PlayerUnit* boss = world.Prisoner("Boss");
    // A stroke presses at its first point, moves through the others and releases at the last. This
    // one begins on the boss's start at (-2, -4), so the release sets the boss running.
    world.Stroke({{-2, -4}, {-2, -2}, {-2, 2}});
    ASSERT_EQ(boss->State(), UnitState::Move);
    world.Seconds(0.3f);
    // The height along z is kept while the boss runs. A reset would bring it back to -4, below
    // this value, and so be noticed.
    const float z = boss->GetTransform()->Position().z;
    ASSERT_GT(z, -3.9f);

    // This point is far from both markers, at (-2, -4) and (1.5, -4), and the level has not
    // failed, so the tap has nothing to act on.
    world.Tap(0.5f, 3.0f);
    EXPECT_FALSE(world.units->IsTapping());
    EXPECT_EQ(boss->State(), UnitState::Move);
    EXPECT_GE(boss->GetTransform()->Position().z, z) << "no reset put the boss back";
}

TEST(UnitManagerTest, APressOnTheMinionsMarkerResetsTheWholeStageAndASecondPressIsIgnored) {
    LevelWorld world;
    world.Start("Stages/Gang.prefab");
    PlayerUnit* boss = world.Prisoner("Boss");
    PlayerUnit* minion = world.Prisoner("Minion");
    world.Stroke({{-2, -4}, {-2, -2}, {-2, 2}});
    world.Seconds(0.5f);
    ASSERT_EQ(boss->State(), UnitState::Move);

    // Only the press is sent, so the minion's stroke stays open while the effects of the reset are
    // examined. The frame that follows delivers the input.
    InputSystem::Current().PointerDown(LevelWorld::ScreenOf(1.5f, -4));
    world.test.RunFrame();
    EXPECT_TRUE(world.units->IsTapping());
    EXPECT_EQ(world.draw->DrawingUnit(), minion);
    // The press was on the minion's marker, yet the boss is stopped and put back too, since a
    // reset covers the whole stage.
    EXPECT_EQ(boss->State(), UnitState::Stop);
    ExpectAt(boss->GetTransform(), -2, -4);
    EXPECT_GE(world.PathOf(boss).size(), 3u) << "the boss keeps its path for the next release";

    // A press on the boss's marker while the minion's stroke is held changes nothing.
    world.units->OnInputDown(LevelWorld::ScreenOf(-2, -4));
    EXPECT_EQ(world.draw->DrawingUnit(), minion);
    // A marker stays hidden while its own line is being drawn; the ignored press must not bring it
    // back.
    EXPECT_FALSE(minion->DrawStartPoint()->GetSceneObject()->ActiveSelf());

    InputSystem::Current().PointerUp(LevelWorld::ScreenOf(1.5f, -4));
    // The pointer never moved, so the minion has gained no walkable path. The release still starts
    // the boss on the path it kept.
    world.test.RunFrame();
    EXPECT_FALSE(world.units->IsTapping());
    EXPECT_EQ(boss->State(), UnitState::Move) << "every prisoner with a path runs again";
}

TEST(UnitManagerTest, ARetryTapWithoutABossLineOnlyResets) {
    LevelWorld world;
    world.Start("Stages/Gang.prefab");
    PlayerUnit* boss = world.Prisoner("Boss");
    RivalUnit* officer = world.Officer("Officer");
    // Being found is forced directly, which fails the level before anything was drawn. The boss
    // therefore has no line, and the retry must cope with a null one.
    boss->Found(*officer);
    ASSERT_TRUE(world.units->CheckFailed());
    ASSERT_EQ(world.draw->GetLine(boss), nullptr);

    // The first test taps the same spot without effect. Here the level has failed, so a tap away
    // from the markers counts as a retry.
    world.Tap(0.5f, 3.0f);
    EXPECT_FALSE(world.units->CheckFailed());
    EXPECT_EQ(boss->State(), UnitState::Stop);
    // The fright icon belongs to being found, so the reset has to hide it along with the state.
    EXPECT_FALSE(boss->_terribleIcon->ActiveSelf());
    EXPECT_EQ(world.draw->GetLine(boss), nullptr);
}

TEST(UnitManagerTest, ARetryTapClearsOnlyTheBossLine) {
    LevelWorld world;
    world.Start("Stages/Gang.prefab");
    PlayerUnit* boss = world.Prisoner("Boss");
    PlayerUnit* minion = world.Prisoner("Minion");
    // The minion is drawn first so that both prisoners own a line when the level fails. The boss's
    // line then ends one unit from its start, far from the goal, which makes its arrival a
    // failure.
    world.Stroke({{1.5f, -4}, {0.5f, -4}});
    world.Stroke({{-2, -4}, {-2, -3}});
    world.Seconds(1.0f);
    ASSERT_TRUE(boss->IsMoveEnd()) << "the boss stopped short of the goal";
    ASSERT_TRUE(world.units->CheckFailed());

    world.Tap(0.5f, 3.0f);
    EXPECT_FALSE(world.units->CheckFailed());
    // The boss's line object survives but holds no points, so the boss must be drawn again while
    // the minion can reuse its path.
    EXPECT_EQ(world.draw->GetLine(boss)->PathManager().PositionCount(), 0);
    EXPECT_GE(world.draw->GetLine(minion)->PathManager().PositionCount(), 2);
    ExpectAt(boss->GetTransform(), -2, -4);
    ExpectAt(minion->GetTransform(), 1.5f, -4);
}

TEST(UnitManagerTest, AReleaseAfterAWallEndedTheStrokeStartsWithThePathUpToTheWall) {
    LevelWorld world;
    world.Start("Stages/Sneak.prefab");
    PlayerUnit* boss = world.Prisoner("Boss");
    RivalUnit* officer = world.Officer("Officer");
    // The pointer goes on to (-1, 2) after it has met the wall. Those later points must not be
    // added, and the release out there must still count.
    world.Stroke({{0, -4}, {-1.5f, -3.5f}, {-2.05f, -0.8f}, {-1, 2}});
    const std::vector<Vector3> path = world.PathOf(boss);
    ASSERT_GE(path.size(), 2u);
    // The second point lies at x = -1.5, so an end beyond -1.8 shows that the stretch from there
    // towards the wall was kept.
    EXPECT_LT(path.back().x, -1.8f);
    EXPECT_LT(path.back().z, -0.4f) << "nothing after the wall";
    EXPECT_EQ(boss->State(), UnitState::Move);
    EXPECT_EQ(officer->State(), UnitState::Idle);
}

TEST(UnitManagerTest, TheGoalHidesTheLinesTurnsTheCameraAndEndsPlayOnce) {
    LevelWorld world;
    world.Start("Stages/Sneak.prefab");
    PlayerUnit* boss = world.Prisoner("Boss");
    // This short stroke serves only to give the boss a line that can be hidden; the goal is
    // reported by a direct call afterwards.
    world.Stroke({{0, -4}, {1, -4}});
    Project::Game::Draw::DrawLine* line = world.draw->GetLine(boss);
    ASSERT_NE(line, nullptr);

    world.units->Goal(*boss);
    EXPECT_FALSE(line->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(world.camera->CurrentType(), Project::Game::VirtualCameraType::Goal);
    EXPECT_EQ(world.game->State(), Project::Game::GameState::Result);
    EXPECT_FALSE(world.stage->GoalPoint()->GetSceneObject()->ActiveSelf());

    // Forcing the state away from Result makes a repeated result visible: if the second Goal ended
    // play again, the state would not stay at Wait.
    world.game->State(Project::Game::GameState::Wait);
    world.units->Goal(*boss);
    EXPECT_EQ(world.game->State(), Project::Game::GameState::Wait) << "a goal outside play shows no result";
}

// The boss reached the goal while the level waited for the SDK; a new stroke resets the stage and undoes that goal
// with it: the level plays on once the SDK is ready, and the boss can be drawn to the goal again.
TEST(UnitManagerTest, AResetUndoesAGoalKeptWhileWaitingForTheSdk) {
    LevelWorld world;
    world.Start("Stages/Gang.prefab");
    // Waiting is set before the stroke, so the whole walk to the goal happens outside play.
    // Drawing and walking still have to work then.
    world.game->State(Project::Game::GameState::Wait);
    PlayerUnit* boss = world.Prisoner("Boss");
    world.Stroke({{-2, -4}, {-2, 0}, {-2, 4}});
    // The wait ends as soon as the boss arrives; 1200 is just the upper limit, so a boss that
    // never arrives fails the test instead of hanging it.
    ASSERT_TRUE(world.test.RunUntil([&] { return boss->State() == UnitState::Goal; }, 1200));
    Project::Game::Draw::DrawLine* line = world.draw->GetLine(boss);
    ASSERT_NE(line, nullptr);
    ASSERT_FALSE(line->GetSceneObject()->ActiveSelf());
    ASSERT_EQ(world.camera->CurrentType(), Project::Game::VirtualCameraType::Goal);
    ASSERT_EQ(world.game->State(), Project::Game::GameState::Wait) << "the goal is kept for when play starts";

    // The stroke is the minion's. Its press resets the stage, goal included, and its release
    // starts the boss as well, because the boss still has a path.
    world.Stroke({{1.5f, -4}, {1.5f, -3}});
    EXPECT_EQ(boss->State(), UnitState::Move) << "back at its start, the boss runs its kept path again";
    EXPECT_LT(boss->GetTransform()->Position().z, -3.0f);
    EXPECT_TRUE(boss->DrawStartPoint()->GetSceneObject()->ActiveSelf()) << "the boss's marker is back";
    EXPECT_TRUE(line->GetSceneObject()->ActiveSelf()) << "the lines are shown again";
    EXPECT_EQ(world.camera->CurrentType(), Project::Game::VirtualCameraType::Default);

    // The SDK becomes ready: play starts, and the goal undone by the reset shows no result.
    PublisherSdk& sdk = PublisherSdk::Current();
    // The delay is set to zero before OnReady, so a single frame is enough for the SDK to report
    // ready.
    sdk.ReadyDelay(0.0f);
    world.game->OnReady();
    world.test.RunFrame();
    ASSERT_TRUE(sdk.IsReady());
    EXPECT_EQ(world.game->State(), Project::Game::GameState::Play);
    // Zero here and one at the end together show that only the arrival made during play is
    // reported.
    EXPECT_EQ(sdk.CountOf(PublisherSdk::CallKind::LevelCompleted), 0);
    EXPECT_TRUE(world.panel->GetSceneObject()->ActiveSelf()) << "drawing goes on";

    // Walking in again, now in play, wins.
    ASSERT_TRUE(world.test.RunUntil([&] { return boss->State() == UnitState::Goal; }, 1200));
    EXPECT_EQ(world.game->State(), Project::Game::GameState::Result);
    EXPECT_EQ(sdk.CountOf(PublisherSdk::CallKind::LevelCompleted), 1);
}

/// Units that only record the order of their physics updates.
std::vector<std::string>* g_order = nullptr;

// Deriving from PlayerUnit lets the stage gather it as a prisoner, while the override replaces the
// real update, so no movement logic runs. g_order must point to a live vector whenever an update
// is called.
class RecordingPrisoner : public PlayerUnit {
public:
    void UpdatePhysics() override { g_order->push_back("prisoner " + GetSceneObject()->Name()); }
};

class RecordingOfficer : public RivalUnit {
public:
    void UpdatePhysics() override { g_order->push_back("officer " + GetSceneObject()->Name()); }
};

TEST(UnitManagerTest, PrisonersAreUpdatedBeforeOfficersWhateverTheirPlaceOnTheStage) {
    engine::testing::TestEngine test;
    std::vector<std::string> order;
    g_order = &order;
    auto* game = SceneObject::Create("GameManager")->AddComponent<GameManager>();
    auto* stage = SceneObject::Create("Stage")->AddComponent<StageManager>();
    auto add = [&](const std::string& name, bool police) {
        SceneObject* o = SceneObject::Create(name);
        // Units have to sit under the stage root to be found when the stage is initialised.
        o->GetTransform().SetParent(stage->GetTransform(), false);
        if (police) {
            o->AddComponent<RecordingOfficer>();
        } else {
            o->AddComponent<RecordingPrisoner>();
        }
    };
    // Officers and prisoners are added alternately, so plain stage order would give R1, P1, R2,
    // P2. The expected P1, P2, R1, R2 separates the kinds but keeps the order within each.
    add("R1", true);
    add("P1", false);
    add("R2", true);
    add("P2", false);
    // The children must be in place before Init gathers them, and the game needs its stage before
    // the unit manager works, since that is given no stage of its own.
    stage->Init();
    game->Stage(stage);
    auto* units = SceneObject::Create("UnitManager")->AddComponent<UnitManager>();
    // A direct call and no frame, so each unit is recorded exactly once.
    units->UpdatePhysics();
    EXPECT_EQ(order, (std::vector<std::string>{"prisoner P1", "prisoner P2", "officer R1", "officer R2"}));
    // The vector is local to this test, so the global must not keep its address.
    g_order = nullptr;
}

}  // namespace

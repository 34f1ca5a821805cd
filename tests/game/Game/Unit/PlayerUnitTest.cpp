/*
 * Puts prisoners and officers into a small UnitWorld, sets off contacts, goal triggers and grabs
 * by hand, and checks the states both sides end up in. Units are added before world.Init(), which
 * settles who plays as the boss, and get their states after it. Time passes only through Steps, at
 * 0.02 s a step, or RunSeconds, so a test can look at a strike or a walk halfway through. Goals
 * that were reached are read from world.goals.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/physics/Contact.h"
#include "engine/testing/TempDir.h"
#include "foundation/Utility/ObjectPool.h"
#include "game/Game/GameEffectManager.h"
#include "game/Game/Stage/EventPoint.h"
#include "game/Testing/UnitWorld.h"

namespace unit_test {
namespace {

using engine::Vector3;

// Calls the contact handler directly, so the units need not be near each other and no physics step
// has to run. Only self is told; a test that needs both sides to react calls it twice with the
// arguments swapped.
void Touch(UnitBase& self, UnitBase& other) {
    engine::Contact contact;
    contact.collider = other.MyCollider();
    contact.thisCollider = self.MyCollider();
    self.OnContactEnter(contact);
}

// The collider is handed straight to OnTriggerEnter, so its position does not matter. What marks
// it as the goal is the layer of its object, together with being a trigger. Each call creates
// another object in the scene.
engine::Collider* GoalTrigger(UnitWorld& world) {
    engine::SceneObject* goal = engine::SceneObject::Create("Goal", world.scene);
    goal->Layer(Project::Common::CommonDefine::GetLayerIndex(Project::Common::Layer::GoalPoint));
    auto* box = goal->AddComponent<engine::BoxCollider>();
    box->IsTrigger(true);
    return box;
}

TEST(PlayerUnitTest, ALoneMinionPlaysAsTheBoss) {
    UnitWorld world;
    PlayerUnit* minion = world.AddPrisoner("M", Vector3(0, 0, 0), PlayerUnitType::Minion);
    RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 5));
    world.Init();
    // Added as a minion, but the only prisoner in the world, so after Init it no longer counts as
    // one. That is why the touch below ends in Found for both instead of a grab, and why the goal
    // accepts it.
    EXPECT_FALSE(minion->IsMinion());
    EXPECT_FALSE(minion->_bossIcon->ActiveSelf());
    minion->StartMove();
    officer->StartMove();
    Touch(*minion, *officer);
    EXPECT_EQ(minion->State(), UnitState::Found);
    EXPECT_EQ(officer->State(), UnitState::Found);
    EXPECT_TRUE(minion->_terribleIcon->ActiveSelf());

    // The touch left the minion in Found; the reset takes it out of that state before the goal is
    // tried.
    minion->Reset();
    minion->OnTriggerEnter(*GoalTrigger(world));
    EXPECT_EQ(minion->State(), UnitState::Goal);
    EXPECT_EQ(world.goals.size(), 1u);
}

TEST(PlayerUnitTest, TheBossIconShowsOnlyWithMoreThanOnePrisoner) {
    UnitWorld world;
    PlayerUnit* boss = world.AddPrisoner("B", Vector3(0, 0, 0));
    PlayerUnit* minion = world.AddPrisoner("M", Vector3(3, 0, 0), PlayerUnitType::Minion);
    world.Init();
    EXPECT_TRUE(boss->IsBossIcon());
    EXPECT_TRUE(boss->_bossIcon->ActiveSelf());
    EXPECT_TRUE(minion->IsMinion());
    EXPECT_FALSE(minion->_bossIcon->ActiveSelf());
}

TEST(PlayerUnitTest, ThePipeStrikesEvenForAMinionAndStrikesAgainLater) {
    UnitWorld world;
    // This second prisoner keeps M a minion; alone, M would play as the boss.
    world.AddPrisoner("B", Vector3(-5, 0, 0));
    PlayerUnit* minion = world.AddPrisoner("M", Vector3(0, 0, 0), PlayerUnitType::Minion);
    // The view distance of 0.1 is too short to see the minion one unit away, so nothing but the
    // touches below can start a reaction.
    RivalUnit* first = world.AddOfficer("R1", Vector3(0, 0, 1), 0.1f);
    RivalUnit* second = world.AddOfficer("R2", Vector3(0, 0, -1), 0.1f);
    world.Init();
    for (RivalUnit* r : {first, second}) r->StartMove();
    // Without the pipe, a minion touching an officer would go to grab it instead of striking.
    minion->SetItemIronPipe(true);
    minion->State(UnitState::Move);

    Touch(*minion, *first);
    EXPECT_EQ(minion->State(), UnitState::Strike);
    // The collider is off for the length of the strike and comes back when it ends, as checked
    // further down.
    EXPECT_FALSE(minion->MyCollider()->Enabled());
    world.Steps(3);  // 0.06 s: not hit yet
    EXPECT_EQ(first->State(), UnitState::Idle);
    // Six steps make 0.12 s, so the blow lands somewhere between 0.06 s and 0.12 s after the
    // touch.
    world.Steps(3);
    EXPECT_EQ(first->State(), UnitState::Strike);
    EXPECT_FALSE(first->ViewArea()->GetSceneObject()->ActiveSelf());
    world.Steps(40);
    EXPECT_EQ(minion->State(), UnitState::Idle);  // back to Move, and with no path the walk ends at once
    EXPECT_TRUE(minion->MyCollider()->Enabled());
    EXPECT_TRUE(minion->HasIronPipe());

    // The pipe is not used up by the first strike. The minion is Idle by now, so it is put back
    // into Move before it meets the second officer.
    minion->State(UnitState::Move);
    Touch(*minion, *second);
    world.Steps(10);
    EXPECT_EQ(second->State(), UnitState::Strike);
}

TEST(PlayerUnitTest, TheHitFlashesAtTheOfficersNearSideAtChestHeight) {
    // Declared before the world, so the directory is removed after the world is destroyed. The
    // catalog ties the address used in Load to the file that holds the template, and both files
    // must be written before Mount.
    engine::testing::TempDir content("hit-effect");
    content.Write("catalog.json",
                  R"({"assets": [{"address": "Effects/Hit.prefab", "file": "Hit.json", "kind": "template"}]})");
    content.Write("Hit.json", R"({"objects": [{"name": "Hit"}]})");
    UnitWorld world;
    ASSERT_TRUE(engine::Content::Mount(content.Dir()).empty());
    engine::AssetHandle hitHandle = engine::Content::Load("Effects/Hit.prefab");
    auto* effects = engine::SceneObject::Create("Effects", world.scene)->AddComponent<GameEffectManager>();
    effects->_pool = engine::SceneObject::Create("Pool", world.scene)->AddComponent<MyLib::Utility::ObjectPool>();
    // The cast gives null if the loaded asset is not a template; the assertion below then stops
    // the test before the effect is used.
    effects->_hitTemplate = dynamic_cast<engine::Template*>(hitHandle.WaitForCompletion());
    ASSERT_NE(effects->_hitTemplate.Get(), nullptr);
    world.manager->_effect.Reset(effects);

    PlayerUnit* boss = world.AddPrisoner("B", Vector3(1, 0, 0));
    RivalUnit* officer = world.AddOfficer("R", Vector3(1, 0, 2), 0.1f);
    world.Init();
    officer->StartMove();
    boss->SetItemIronPipe(true);
    boss->State(UnitState::Move);
    Touch(*boss, *officer);
    world.engine.RunSeconds(0.3f);
    ASSERT_EQ(officer->State(), UnitState::Strike);
    // Played effects appear as children of the pool, so the child count tells how many hits were
    // shown.
    engine::Transform* pool = effects->_pool->GetTransform();
    ASSERT_EQ(pool->ChildCount(), 1) << "one hit played";
    // Half the officer's radius (0.3) in from its centre, towards the striker, one unit up.
    EXPECT_LT(Vector3::Distance(pool->GetChild(0)->Position(), Vector3(1, 1, 1.85f)), 1e-4f);
}

TEST(PlayerUnitTest, WithASpeedOfZeroTheGrabAndTheGoalWalkAreMadeAtOnce) {
    UnitWorld world;
    engine::SceneObject* point = engine::SceneObject::Create("GoalPoint", world.scene);
    point->GetTransform().SetParent(world.stage->GetTransform(), false);
    point->GetTransform().Position(Vector3(0, 0, -2));
    point->AddComponent<Stage::EventPoint>();
    PlayerUnit* boss = world.AddPrisoner("B", Vector3(-3, 0, 0));
    PlayerUnit* minion = world.AddPrisoner("M", Vector3(0, 0, 0), PlayerUnitType::Minion);
    RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 2), 0.1f);
    world.Init();
    // A run time taken as distance over speed would be infinite at zero, so arrival has to come
    // without a timed run.
    for (PlayerUnit* p : {boss, minion}) p->MoveSpeed(0.0f);
    // Grab and Goal are called directly here; no contact or trigger is involved.
    minion->Grab(*officer);
    boss->State(UnitState::Move);
    boss->Goal();
    // Two steps are 0.04 s, too short for a walk of 2 or 3 units at any ordinary speed. The minion
    // must stop the grab distance short of the officer, the boss exactly on the point.
    world.Steps(2);
    EXPECT_EQ(officer->State(), UnitState::Grab) << "a run with no speed arrives at once";
    EXPECT_LT(
        Vector3::Distance(minion->GetTransform()->Position(), Vector3(0, 0, 2 - PlayerParameter::DefaultGrabDistance)),
        1e-4f);
    EXPECT_LT(Vector3::Distance(boss->GetTransform()->Position(), Vector3(0, 0, -2)), 1e-4f);
    EXPECT_FALSE(world.engine.Logs().Contains("duration")) << "no endless run was asked for";
}

TEST(PlayerUnitTest, TouchingPrisonersBothStop) {
    UnitWorld world;
    PlayerUnit* a = world.AddPrisoner("A", Vector3(0, 0, 0));
    PlayerUnit* b = world.AddPrisoner("B", Vector3(0.5f, 0, 0), PlayerUnitType::Minion);
    world.Init();
    a->State(UnitState::Move);
    b->State(UnitState::Idle);
    Touch(*a, *b);
    // Each call reaches one unit only, so the second gives b its own contact.
    Touch(*b, *a);
    EXPECT_TRUE(a->IsMoveEnd());
    EXPECT_TRUE(b->IsMoveEnd());
    EXPECT_EQ(a->State(), UnitState::Idle);
    EXPECT_EQ(b->State(), UnitState::Idle);
}

TEST(PlayerUnitTest, AMinionIgnoresTheGoalAndRunsToHoldAnOfficer) {
    UnitWorld world;
    // Keeps M a minion, which a lone prisoner would not be.
    world.AddPrisoner("B", Vector3(-5, 0, 0));
    PlayerUnit* minion = world.AddPrisoner("M", Vector3(0, 0, 0), PlayerUnitType::Minion);
    RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 4), 0.1f);
    world.Init();
    // The speed fixes the run time: from z = 0 to z = 3, one unit short of the officer at 4, takes
    // 1.5 s. The 1.6 s run below leaves a little room.
    minion->MoveSpeed(2.0f);
    minion->State(UnitState::Move);
    minion->OnTriggerEnter(*GoalTrigger(world));
    EXPECT_EQ(minion->State(), UnitState::Move);
    EXPECT_TRUE(world.goals.empty());

    officer->StartMove();
    Touch(*minion, *officer);
    EXPECT_EQ(minion->State(), UnitState::Grab);
    // The officer is not held when the run starts; it changes to Grab once the minion has arrived.
    EXPECT_EQ(officer->State(), UnitState::Idle);
    world.engine.RunSeconds(1.6f);  // 3 units at speed 2
    EXPECT_NEAR(minion->GetTransform()->Position().z, 3.0f, 1e-3f);
    EXPECT_EQ(officer->State(), UnitState::Grab);
    EXPECT_FALSE(officer->ViewArea()->GetSceneObject()->ActiveSelf());
    // Held from behind: the officer faces away from the minion.
    EXPECT_NEAR(officer->GetTransform()->Forward().z, 1.0f, 1e-4f);
}

TEST(PlayerUnitTest, OfficersThatCannotReactAreIgnored) {
    // Each state gets a world of its own, so nothing carries over from one round to the next. The
    // state's number is printed when a check fails.
    for (UnitState state : {UnitState::Found, UnitState::Grab, UnitState::Strike, UnitState::Stop}) {
        UnitWorld world;
        PlayerUnit* boss = world.AddPrisoner("B", Vector3(0, 0, 0));
        RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 1), 0.1f);
        world.Init();
        boss->State(UnitState::Move);
        officer->State(state);
        Touch(*boss, *officer);
        EXPECT_EQ(boss->State(), UnitState::Move) << static_cast<int>(state);
        EXPECT_EQ(officer->State(), state) << static_cast<int>(state);
    }
}

TEST(PlayerUnitTest, TheGoalCallbackComesOnceBeforeTheWalkEnds) {
    UnitWorld world;
    engine::SceneObject* point = engine::SceneObject::Create("GoalPoint", world.scene);
    point->GetTransform().SetParent(world.stage->GetTransform(), false);
    point->GetTransform().Position(Vector3(0, 0, 2));
    // A quarter turn around y makes the point's forward axis +x. The boss walks along +z, so
    // facing +x at the end shows that it took over the point's rotation.
    point->GetTransform().Rotation(engine::Quaternion::Euler(0, 90, 0));
    point->AddComponent<Stage::EventPoint>();
    PlayerUnit* boss = world.AddPrisoner("B", Vector3(0, 0, 0));
    world.Init();
    boss->State(UnitState::Move);
    engine::Collider* trigger = GoalTrigger(world);
    boss->OnTriggerEnter(*trigger);
    // The boss is already in Goal, so this second entry must not report the goal again.
    boss->OnTriggerEnter(*trigger);
    ASSERT_EQ(world.goals.size(), 1u);
    EXPECT_EQ(boss->State(), UnitState::Goal);
    // During the walk the body is kinematic and the collider off, so physics does not push the
    // boss away from its course.
    EXPECT_TRUE(boss->MyRigidbody()->IsKinematic());
    EXPECT_FALSE(boss->MyCollider()->Enabled());
    // Still near the start although the goal has been reported: the callback does not wait for the
    // walk.
    EXPECT_LT(boss->GetTransform()->Position().z, 0.1f);
    world.engine.RunSeconds(2.2f);
    EXPECT_NEAR(boss->GetTransform()->Position().z, 2.0f, 1e-4f);
    EXPECT_NEAR(boss->GetTransform()->Forward().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace unit_test

/*
 * Checks what a stage collects at Init, how Reset restores a taken item, and when a stage
 * component causes the "Main" scene to be loaded again. UnitWorld supplies the engine, a scene and
 * a stage. The first two tests place objects under the stage's root before calling Init, because
 * that is when the stage takes them in, and then compare its lists or the item's state.
 */
#include "game/Game/Stage/StageManager.h"

#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "game/Game/Item/ItemBase.h"
#include "game/Game/Stage/EventPoint.h"
#include "game/Game/Unit/SplinePath.h"
#include "game/Testing/UnitWorld.h"

namespace unit_test {
namespace {

using engine::Vector3;
using Project::Game::Item::ItemBase;

// Creates the child in its parent's scene before attaching it, so both belong to the same scene.
engine::SceneObject* Under(engine::SceneObject* parent, const char* name) {
    engine::SceneObject* o = engine::SceneObject::Create(name, parent->GetScene());
    o->GetTransform().SetParent(&parent->GetTransform(), false);
    return o;
}

// Builds an item with a separate body child. The reset test later moves that body to another
// parent, which is why _body has to be set.
ItemBase* AddPipe(engine::SceneObject* parent, const Vector3& position) {
    engine::SceneObject* o = Under(parent, "IronPipe");
    o->GetTransform().Position(position);
    auto* item = o->AddComponent<ItemBase>();
    item->_body.Reset(&Under(o, "Body")->GetTransform());
    return item;
}

TEST(StageManagerTest, WhatSitsOnAnInactiveObjectIsNotPartOfTheStage) {
    UnitWorld world;
    engine::SceneObject* root = world.stage->GetSceneObject();
    PlayerUnit* boss = world.AddPrisoner("B", Vector3(0, 0, 0));
    RivalUnit* officer = world.AddOfficer("R", Vector3(0, 0, 4));
    ItemBase* pipe = AddPipe(root, Vector3(1, 0, 0));
    auto* route = Under(root, "Route")->AddComponent<SplinePath>();
    Under(root, "Goal")->AddComponent<Stage::EventPoint>();

    // The same kinds again, under a switched-off branch; the goal there comes first in hierarchy order.
    engine::SceneObject* off = Under(root, "Off");
    // Being first among the siblings makes OffGoal the one a plain search in hierarchy order would
    // meet first, so picking the right goal depends on skipping inactive objects.
    off->GetTransform().SetSiblingIndex(0);
    engine::SceneObject* offGoal = Under(off, "OffGoal");
    offGoal->GetTransform().Position(Vector3(9, 0, 9));
    offGoal->AddComponent<Stage::EventPoint>();
    AddPipe(off, Vector3(-1, 0, 0));
    Under(off, "OffRoute")->AddComponent<SplinePath>();
    // UnitWorld places the unit itself, so it is moved under the branch afterwards; true keeps its
    // world position.
    world.AddPrisoner("OffBoss", Vector3(5, 0, 0))->GetTransform()->SetParent(&off->GetTransform(), true);
    world.AddOfficer("OffOfficer", Vector3(5, 0, 4))->GetTransform()->SetParent(&off->GetTransform(), true);
    // Only the branch is switched off. The objects below keep their own active flag, so the stage
    // has to judge by the whole parent chain and not by ActiveSelf.
    off->SetActive(false);

    world.stage->Init();
    EXPECT_EQ(world.stage->PlayerUnits(), std::vector<PlayerUnit*>{boss});
    EXPECT_EQ(world.stage->RivalUnits(), std::vector<RivalUnit*>{officer});
    EXPECT_EQ(world.stage->Items(), std::vector<ItemBase*>{pipe});
    EXPECT_EQ(world.stage->SplinePaths(), std::vector<SplinePath*>{route});
    // Counting OffBoss as well would give the stage two player units instead of one.
    EXPECT_FALSE(world.stage->IsMultiPlayer());
    // The active goal was left at the origin and OffGoal is at (9, 0, 9), so the position tells
    // which of them was used.
    EXPECT_EQ(world.stage->GoalPosition(), Vector3::Zero()) << "the inactive goal is not the stage's goal";
}

TEST(StageManagerTest, AResetPutsATakenItemBackWithItsBodyAndASecondPickUpIsIgnored) {
    UnitWorld world;
    ItemBase* pipe = AddPipe(world.stage->GetSceneObject(), Vector3(1, 0, 2));
    // Position and rotation are set before Init, since the pose at that moment is the one Reset
    // has to bring back.
    pipe->GetTransform()->Rotation(engine::Quaternion::Euler(0, 30, 0));
    engine::Transform* body = pipe->_body.Get();
    world.stage->Init();
    ASSERT_FALSE(pipe->IsGet());

    pipe->OnGetItem();
    EXPECT_TRUE(pipe->IsGet());
    EXPECT_FALSE(pipe->GetSceneObject()->ActiveSelf());
    // Shown again by something else, a second touch must not take it again.
    pipe->GetSceneObject()->SetActive(true);
    // The object is active but IsGet is still true. The pick-up has to be refused because of that
    // flag, or this call would hide the object again.
    pipe->OnGetItem();
    EXPECT_TRUE(pipe->GetSceneObject()->ActiveSelf()) << "a second pick-up is ignored";

    // Changes everything Reset must restore: the position, the rotation from 30 to 120 degrees,
    // the body's parent and the active flag.
    pipe->GetTransform()->Position(Vector3(-3, 0, -3));
    pipe->GetTransform()->Rotation(engine::Quaternion::Euler(0, 120, 0));
    engine::SceneObject* hand = engine::SceneObject::Create("Hand", world.scene);
    body->SetParent(&hand->GetTransform(), true);
    pipe->GetSceneObject()->SetActive(false);

    world.stage->Reset();
    EXPECT_FALSE(pipe->IsGet());
    EXPECT_TRUE(pipe->GetSceneObject()->ActiveSelf());
    EXPECT_LT(Vector3::Distance(pipe->GetTransform()->Position(), Vector3(1, 0, 2)), 1e-5f);
    EXPECT_NEAR(pipe->GetTransform()->EulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(body->Parent(), pipe->GetTransform()) << "the body is the item's again";
}

TEST(StageManagerTest, AStageOpenedOutsideTheGameSceneReloadsIt) {
    UnitWorld world;
    auto errors = engine::Content::Mount("tests/game/fixtures/StageReload");
    ASSERT_TRUE(errors.empty()) << errors.front();

    // Inside "Main" nothing is reloaded.
    engine::SceneObject::Create("Stage2", world.scene)->AddComponent<Stage::StageManager>();
    // Five frames give an unwanted reload time to happen before the active scene is checked.
    world.engine.RunFrames(5);
    EXPECT_EQ(world.engine.Get().Scenes().ActiveScene(), world.scene);

    engine::Scene* other = &world.engine.Get().Scenes().CreateScene("Editor");
    // The new scene must be active before the stage component is added, because a stage waking
    // outside "Main" is what triggers the reload.
    world.engine.Get().Scenes().SetActiveScene(other);
    engine::SceneObject::Create("Stage3", other)->AddComponent<Stage::StageManager>();
    ASSERT_TRUE(world.engine.RunUntil(
        [&] {
            engine::Scene* active = world.engine.Get().Scenes().ActiveScene();
            // The old scene is also called "Main", so the name alone would match too early; the
            // pointer must differ as well. The null check covers frames without an active scene.
            return active && active->Name() == "Main" && active != world.scene;
        },
        60));
    // A single root named "Reloaded" shows that the scene came from the mounted fixture and is not
    // the one UnitWorld built.
    const std::vector<engine::SceneObject*> roots = world.engine.Get().Scenes().ActiveScene()->RootObjects();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots.front()->Name(), "Reloaded");
}

}  // namespace
}  // namespace unit_test

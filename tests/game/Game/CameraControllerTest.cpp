/*
 * Builds a small camera rig inside a unit test world and checks how the controller switches
 * between virtual cameras. Choosing a view activates one camera object, may change the brain's
 * blend time and calls back after the blend. The second test follows the whole chain over time: a
 * walking unit moves the target, the goal view follows the target, and the main camera ends up
 * where that view is.
 */
#include "game/Game/CameraController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "game/Game/Stage/EventPoint.h"
#include "game/Testing/UnitWorld.h"

namespace unit_test {
namespace {

using engine::Vector3;

/// The game's camera rig: a main camera with its brain, a default view, a goal view that follows the target,
/// and one camera more than there are view types.
struct Rig {
    // Wires the controller by hand through its reference fields. The main camera and the three
    // views share one position, so a switch alone moves nothing; movement comes from the goal
    // view's follow target.
    explicit Rig(UnitWorld& world) {
        engine::SceneObject* main = engine::SceneObject::Create("Main Camera", world.scene);
        main->GetTransform().Position(Vector3(0, 12, -6));
        auto* camera = main->AddComponent<engine::Camera>();
        brain = main->AddComponent<engine::CameraBrain>();
        engine::CameraBlendDefinition blend = brain->DefaultBlend();
        // Starts at one second, so that the 0.3 set by the first test is a visible change and the
        // negative duration can be told apart from a reset.
        blend.time = 1.0f;
        brain->DefaultBlend(blend);
        target = &engine::SceneObject::Create("GoalTarget", world.scene)->GetTransform();
        controller = engine::SceneObject::Create("Rig", world.scene)->AddComponent<CameraController>();
        controller->_mainCamera.Reset(camera);
        controller->_cameraBrain.Reset(brain);
        controller->_target.Reset(target);
        // The order matters: the Goal view must be at index 1, as the follow set-up and the
        // expected Live lists rely on it. Both lists receive the same pointers in the same order.
        for (const char* name : {"Default", "Goal", "Spare"}) {
            auto* view = engine::SceneObject::Create(name, world.scene)->AddComponent<engine::VirtualCamera>();
            view->GetTransform()->Position(Vector3(0, 12, -6));
            views.push_back(view);
            controller->_virtualCameras.emplace_back(view);
        }
        views[1]->Follow(target);
        views[1]->Offset(Vector3(0, 4.5f, -4.5f));
        world.manager->_cameraController.Reset(controller);
    }

    // Reads each object's own active flag, in the order the views were created.
    std::vector<bool> Live() const {
        std::vector<bool> live;
        for (engine::VirtualCamera* view : views) live.push_back(view->GetSceneObject()->ActiveSelf());
        return live;
    }

    engine::CameraBrain* brain = nullptr;
    engine::Transform* target = nullptr;
    CameraController* controller = nullptr;
    std::vector<engine::VirtualCamera*> views;
};

TEST(CameraControllerTest, OnlyTheChosenViewIsLiveAndItsBlendTimeIsSet) {
    UnitWorld world;
    Rig rig(world);
    bool done = false;
    rig.controller->SetVirtualCamera(VirtualCameraType::Goal, 0.3f, [&] { done = true; });
    EXPECT_EQ(rig.Live(), (std::vector<bool>{false, true, false})) << "the spare camera is never live";
    EXPECT_FLOAT_EQ(rig.brain->DefaultBlend().time, 0.3f);
    // The two runs bracket the 0.3 second blend: 0.2 seconds is too early for the callback, 0.4 in
    // total is past it.
    world.engine.RunSeconds(0.2f);
    EXPECT_FALSE(done) << "the callback waits out the blend";
    world.engine.RunSeconds(0.2f);
    EXPECT_TRUE(done);

    rig.controller->SetVirtualCamera(VirtualCameraType::Default, -1.0f);
    EXPECT_EQ(rig.Live(), (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(rig.brain->DefaultBlend().time, 0.3f) << "a negative duration keeps the blend time";
}

TEST(CameraControllerTest, TheGoalViewFollowsTheBossIntoTheGoal) {
    UnitWorld world;
    Rig rig(world);
    // The goal point sits under the stage, and both it and the prisoner exist before the world is
    // initialised.
    engine::SceneObject* point = engine::SceneObject::Create("GoalPoint", world.scene);
    point->GetTransform().SetParent(world.stage->GetTransform(), false);
    point->GetTransform().Position(Vector3(2, 0, 3));
    point->AddComponent<Stage::EventPoint>();
    PlayerUnit* boss = world.AddPrisoner("B", Vector3(0, 0, 0));
    world.Init();
    boss->MoveSpeed(2.0f);
    boss->State(UnitState::Move);
    // The walk from the origin to (2, 0, 3) is about 3.6 units long, so at speed 2 it takes about
    // 1.8 seconds. After 0.5 seconds the boss has covered about 1 unit and z is near 0.83, inside
    // the bounds below; the further 2 seconds are enough to arrive.
    boss->Goal();
    rig.controller->SetVirtualCamera(VirtualCameraType::Goal, 0.3f);

    world.engine.RunSeconds(0.5f);
    const Vector3 midway = boss->GetTransform()->Position();
    // Proves that the boss is really on its way. At either end of the walk the comparison with the
    // target would say little about following.
    ASSERT_GT(midway.z, 0.5f);
    ASSERT_LT(midway.z, 2.5f);
    EXPECT_LT(Vector3::Distance(rig.target->Position(), midway), 1e-3f) << "the target walks with the boss";

    world.engine.RunSeconds(2.0f);
    EXPECT_LT(Vector3::Distance(rig.target->Position(), Vector3(2, 0, 3)), 1e-3f);
    const Vector3 eye = rig.brain->GetTransform()->Position();
    // The goal position plus the view's offset: (2, 0, 3) + (0, 4.5, -4.5) = (2, 4.5, -1.5).
    EXPECT_LT(Vector3::Distance(eye, Vector3(2, 4.5f, -1.5f)), 1e-2f) << "the main camera ends behind the goal";
}

}  // namespace
}  // namespace unit_test

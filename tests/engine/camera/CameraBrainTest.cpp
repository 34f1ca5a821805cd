/*
 * Checks how a brain picks one live virtual camera and moves the real camera to its pose, either
 * at once or over a timed blend. The fixture builds one real camera with a brain and two virtual
 * cameras, of which only near starts active. Tests then change activation, priority or time scale,
 * run whole frames and read the result from the real camera. Nothing moves until a frame runs, so
 * each expectation follows a RunFrame or RunFrames call.
 */
#include "engine/camera/CameraBrain.h"

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestEngine.h"

namespace engine::testing {
namespace {

class CameraBrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* main = SceneObject::Create("Main Camera");
        main->Tag("MainCamera");
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        // At 1/60 s a frame, 0.3 s is 18 frames; the frame counts in the tests depend on this
        // value.
        brain->DefaultBlend({CameraBlendStyle::EaseInOut, 0.3f});
        near = MakeVirtual("Near", {0, 0, -10}, 60.f);
        far = MakeVirtual("Far", {10, 4, 0}, 30.f);
        far->GetTransform()->Rotation(Quaternion::Euler(0, 90, 0));
        // Starts switched off so that near is the only candidate on the first frame. Tests
        // activate far later to cause a switch.
        far->GetSceneObject()->SetActive(false);
    }

    VirtualCamera* MakeVirtual(const char* name, const Vector3& at, float fov) {
        auto* o = SceneObject::Create(name);
        o->GetTransform().Position(at);
        auto* v = o->AddComponent<VirtualCamera>();
        LensSettings lens;
        lens.fieldOfView = fov;
        v->Lens(lens);
        return v;
    }

    Vector3 Pos() const { return camera->GetTransform()->Position(); }

    // Constructed before SetUp runs, so the scene objects made there already have an engine. The
    // pointers below are plain observers that the fixture never deletes.
    TestEngine engine;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* near = nullptr;
    VirtualCamera* far = nullptr;
};

TEST_F(CameraBrainTest, FirstLiveCameraIsTakenWithoutABlend) {
    engine.RunFrame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), near);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Pos() == Vector3(0, 0, -10));
}

TEST_F(CameraBrainTest, SwitchReachesTheNewPoseAfterTheBlendTimeOfGameTime) {
    // This frame makes near the current camera. Without it far would be the first live camera and
    // would be taken with no blend.
    engine.RunFrame();
    far->GetSceneObject()->SetActive(true);  // equal priority: the one activated last wins
    engine.RunFrames(9);                     // 0.15 s: half-way, where the ease-in-out is at one half too
    EXPECT_EQ(brain->ActiveVirtualCamera(), far);
    EXPECT_TRUE(brain->IsBlending());
    // Half-way from (0, 0, -10) to (10, 4, 0) is x 5 and z -5, and half-way from 60 to 30 degrees
    // is 45.
    EXPECT_NEAR(Pos().x, 5.f, 1e-4f);
    EXPECT_NEAR(Pos().z, -5.f, 1e-4f);
    EXPECT_NEAR(camera->FieldOfView(), 45.f, 1e-3f);

    engine.RunFrames(8);  // 17 frames: not there yet
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT((Pos() - Vector3(10, 4, 0)).Magnitude(), 1e-3f);

    engine.RunFrame();  // 18 frames of 1/60 s: 0.3 s
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Pos() == Vector3(10, 4, 0));
    EXPECT_TRUE(camera->GetTransform()->Rotation() == Quaternion::Euler(0, 90, 0));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 30.f);
}

TEST_F(CameraBrainTest, BlendFollowsGameTimeNotRealTime) {
    engine.RunFrame();
    Time::TimeScale(0.f);
    far->GetSceneObject()->SetActive(true);
    // The switch is accepted and the blend starts, but 60 frames of zero game time leave its
    // progress at nought, so the pose is still that of near.
    engine.RunFrames(60);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_TRUE(Pos() == Vector3(0, 0, -10));
    Time::TimeScale(1.f);
    // The full 18 frames are still needed, which shows that the paused frames used up none of the
    // blend.
    engine.RunFrames(18);
    EXPECT_TRUE(Pos() == Vector3(10, 4, 0));
}

TEST_F(CameraBrainTest, PriorityBeatsRecencyAndDeactivationFallsBack) {
    // Lifts near above far, so activating far later is not enough to take over.
    near->Priority(20);
    engine.RunFrame();
    far->GetSceneObject()->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), near);
    near->GetSceneObject()->SetActive(false);
    // A cut ignores the 0.3 s given with it: one frame is enough to arrive.
    brain->DefaultBlend({CameraBlendStyle::Cut, 0.3f});
    engine.RunFrame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), far);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Pos() == Vector3(10, 4, 0));
}

TEST_F(CameraBrainTest, FollowOffsetAndLookAtMakeThePose) {
    auto* target = SceneObject::Create("Target");
    target->GetTransform().Position({2, 0, 3});
    auto* look = SceneObject::Create("Look");
    look->GetTransform().Position({2, 0, 10});
    near->Follow(&target->GetTransform());
    near->Offset({0, 5, -4});
    near->LookAt(&look->GetTransform());
    engine.RunFrame();
    // Target (2, 0, 3) plus offset (0, 5, -4). The target is not rotated, so this sum is the same
    // in world space and in the target's own space.
    EXPECT_TRUE(Pos() == Vector3(2, 5, -1));
    Vector3 forward = camera->GetTransform()->Forward();
    Vector3 expected = (Vector3(2, 0, 10) - Vector3(2, 5, -1)).Normalized();
    EXPECT_NEAR(forward.x, expected.x, 1e-5f);
    EXPECT_NEAR(forward.y, expected.y, 1e-5f);
    EXPECT_NEAR(forward.z, expected.z, 1e-5f);

    target->GetTransform().Position({4, 0, 3});  // the camera keeps following
    engine.RunFrame();
    EXPECT_TRUE(Pos() == Vector3(4, 5, -1));
    // The pose is written to the virtual camera's own transform too, not just to the real camera.
    EXPECT_TRUE(near->GetTransform()->Position() == Vector3(4, 5, -1));
}

TEST_F(CameraBrainTest, NoLiveVirtualCameraLeavesTheCameraAlone) {
    // With far already off from SetUp, this leaves no live virtual camera at all.
    near->GetSceneObject()->SetActive(false);
    camera->GetTransform()->Position({1, 2, 3});
    engine.RunFrame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_TRUE(Pos() == Vector3(1, 2, 3));
}

}  // namespace
}  // namespace engine::testing

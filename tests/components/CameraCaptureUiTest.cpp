/*
 * Checks which way a CameraCaptureUi turns its object, with and without a game to lead it to a
 * camera. The first test wires a camera into a CameraController and that into a GameManager, runs
 * one frame and compares the board's yaw and pitch with values worked out by hand. The second has
 * no such chain and expects the rotation to stay as set.
 */
#include "components/CameraCaptureUi.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestEngine.h"
#include "game/Game/CameraController.h"
#include "game/Game/GameManager.h"

using namespace engine;

namespace {

// Brings an angle into 0 to 360 so that equal directions compare equal: 430 gives 70. fmod keeps
// the sign of its input, so a negative remainder needs 360 added.
float Wrap(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

TEST(CameraCaptureUiTest, FacesTheMainCameraWithItsYawHalfRoundFromTheCameras) {
    engine::testing::TestEngine test;
    SceneObject* cameraObject = SceneObject::Create("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    cameraObject->GetTransform().Position({10, 5, 0});
    cameraObject->GetTransform().EulerAngles({20, 250, 0});
    SceneObject* game = SceneObject::Create("Game");
    // Kept inactive while the references are filled in, so activation finds both already set.
    game->SetActive(false);
    auto* controller = game->AddComponent<Project::Game::CameraController>();
    controller->_mainCamera.Reset(camera);
    game->AddComponent<Project::Game::GameManager>()->_cameraController.Reset(controller);
    game->SetActive(true);

    SceneObject* board = SceneObject::Create("Board");
    board->AddComponent<CameraCaptureUi>();
    test.RunFrame();
    const Vector3 euler = board->GetTransform().EulerAngles();
    EXPECT_NEAR(Wrap(euler.y), Wrap(250.0f + 180.0f), 1e-3f);
    // Looking up towards the camera 5 above and about 10 away: the pitch of LookAt stays.
    const Vector3 toCamera = Vector3(10, 5, 0) - board->GetTransform().Position();
    // Negated because a positive pitch looks down; 57.29578 turns radians into degrees. From the
    // origin, 5 up and 10 away gives about -26.6, which wraps to 333.4.
    const float pitch =
        -std::atan2(toCamera.y, std::sqrt(toCamera.x * toCamera.x + toCamera.z * toCamera.z)) * 57.29578f;
    EXPECT_NEAR(Wrap(euler.x), Wrap(pitch), 1e-2f);
}

TEST(CameraCaptureUiTest, WithoutAGameItStaysAndLogsNothing) {
    engine::testing::TestEngine test;
    SceneObject* board = SceneObject::Create("Board");
    board->AddComponent<CameraCaptureUi>();
    board->GetTransform().EulerAngles({0, 30, 0});
    test.RunFrames(3);
    EXPECT_NEAR(board->GetTransform().EulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 0);
}

}  // namespace

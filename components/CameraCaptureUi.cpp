#include "components/CameraCaptureUi.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/Extensions/TransformExtensions.h"
#include "game/Game/CameraController.h"
#include "game/Game/GameManager.h"

namespace {

const bool kRegistered = engine::TypeBuilder<CameraCaptureUi, engine::Behaviour>(CameraCaptureUi::kTypeName).Done();

}  // namespace

void CameraCaptureUi::Update() {
    using Project::Game::GameManager;
    // Checked first so that a scene without the game does not log a missing instance every frame.
    if (!GameManager::ExistsInstance()) return;
    Project::Game::CameraController* controller = GameManager::Instance()->CameraController();
    engine::Camera* camera = controller ? controller->MainCamera() : nullptr;
    if (!camera) return;
    const engine::Transform& cameraTransform = *camera->GetTransform();
    engine::Transform& t = *GetTransform();
    t.LookAt(cameraTransform.Position());
    TransformExtensions::SetEulerAnglesY(t, cameraTransform.EulerAngles().y + 180.0f);
}

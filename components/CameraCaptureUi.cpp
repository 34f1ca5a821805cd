/*
 * Turns an element towards the main camera every frame, then fixes its yaw from the camera's own
 * yaw.
 */
#include "components/CameraCaptureUi.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/Extensions/TransformExtensions.h"
#include "game/MainCamera/MainCamera.h"

namespace {

const bool kRegistered = engine::TypeBuilder<CameraCaptureUi, engine::Behaviour>(CameraCaptureUi::kTypeName).Done();

}  // namespace

void CameraCaptureUi::Update() {
    engine::Camera* camera = Project::Game::MainCamera::Find();
    if (!camera) return;
    const engine::Transform& cameraTransform = *camera->GetTransform();
    engine::Transform& t = *GetTransform();
    t.LookAt(cameraTransform.Position());
    // Must follow LookAt, which sets the whole rotation; a camera yaw of 30 gives 210 here.
    TransformExtensions::SetEulerAnglesY(t, cameraTransform.EulerAngles().y + 180.0f);
}

/*
 * Switches between the scene's virtual cameras and reports when the switch is over.
 * SetVirtualCamera first writes the blend time to the brain, then toggles the camera objects, then
 * starts WaitMoveCamera, which reads the blend time back from the brain. The target accessors pass
 * through to one transform and fall back to neutral values when it is unset.
 */
#include "game/Game/CameraController.h"

#include <utility>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/task/Waits.h"

namespace Project::Game {

namespace {

const bool kEnum = engine::RegisterEnum<VirtualCameraType>(
    "Project.Game.VirtualCameraType", {{"Default", VirtualCameraType::Default}, {"Goal", VirtualCameraType::Goal}});

const bool kRegistered = engine::TypeBuilder<CameraController, engine::Behaviour>("Project.Game.CameraController")
                             .Field("_mainCamera", &CameraController::_mainCamera)
                             .Field("_target", &CameraController::_target)
                             .Field("_cameraBrain", &CameraController::_cameraBrain)
                             .Field("_virtualCameras", &CameraController::_virtualCameras)
                             .Field("_vcamType", &CameraController::_vcamType)
                             .Done();

}  // namespace

engine::Camera* CameraController::MainCamera() const { return _mainCamera.Get(); }

void CameraController::SetVirtualCamera(VirtualCameraType type, float duration, std::function<void()> onComplete) {
    _vcamType = type;
    // A duration of 0 passes this test and sets a zero blend time. The new time stays on the
    // brain, so a later call with a negative duration reuses it.
    if (engine::CameraBrain* brain = _cameraBrain.Get(); brain && duration >= 0.0f) {
        engine::CameraBlendDefinition blend = brain->DefaultBlend();
        blend.time = duration;
        brain->DefaultBlend(blend);
    }
    // The enum value doubles as the index into _virtualCameras, so the list must follow the enum's
    // order. An empty slot is skipped but still takes up its index.
    const int active = static_cast<int>(type);
    for (size_t i = 0; i < _virtualCameras.size(); ++i) {
        if (engine::VirtualCamera* camera = _virtualCameras[i].Get()) {
            camera->GetSceneObject()->SetActive(static_cast<int>(i) == active);
        }
    }
    WaitMoveCamera(std::move(onComplete)).Forget();
}

engine::Vector3 CameraController::GetTargetPosition() const {
    return _target ? _target->Position() : engine::Vector3();
}

void CameraController::SetTargetPosition(const engine::Vector3& position) {
    if (_target) _target->Position(position);
}

engine::Quaternion CameraController::GetTargetRotation() const {
    return _target ? _target->Rotation() : engine::Quaternion::Identity();
}

void CameraController::SetTargetRotation(const engine::Quaternion& rotation) {
    if (_target) _target->Rotation(rotation);
}

engine::Task<void> CameraController::WaitMoveCamera(std::function<void()> onComplete) {
    if (!onComplete) co_return;
    const float blendTime = _cameraBrain ? _cameraBrain->DefaultBlend().time : 0.0f;
    // Scaled time follows the time scale: a blend time of 2 at a scale of 0.5 takes about 4 real
    // seconds.
    co_await engine::Delay(blendTime, engine::DelayClock::Scaled, engine::LoopTiming::Update,
                           engine::GetCancellationTokenOnDestroy(*this));
    onComplete();
}

}  // namespace Project::Game

#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/task/Task.h"
#include "game/Game/VirtualCameraType.h"

namespace engine {
class Camera;
class CameraBrain;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace Project::Game {

/// The game scene's main camera and its views: exactly one virtual camera is active, and the brain on the
/// main camera blends to it over its default blend time. The target is the point the goal view follows.
class CameraController : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.CameraController")

public:
    engine::Camera* MainCamera() const;

    /// Activates the view's virtual camera and deactivates every other one (extra cameras included). A
    /// negative duration keeps the brain's blend time; onComplete runs once that blend time has passed.
    void SetVirtualCamera(VirtualCameraType type, float duration, std::function<void()> onComplete = {});
    VirtualCameraType CurrentType() const { return _vcamType; }

    engine::Vector3 GetTargetPosition() const;
    void SetTargetPosition(const engine::Vector3& position);
    engine::Quaternion GetTargetRotation() const;
    void SetTargetRotation(const engine::Quaternion& rotation);

    /// Waits the brain's blend time (read now, scaled seconds, ending in the frame update), then runs the
    /// callback; ends at once without one, and is cancelled with this controller's object.
    engine::Task<void> WaitMoveCamera(std::function<void()> onComplete);

    engine::Ptr<engine::Camera> _mainCamera;
    engine::Ptr<engine::Transform> _target;
    engine::Ptr<engine::CameraBrain> _cameraBrain;
    std::vector<engine::Ptr<engine::VirtualCamera>> _virtualCameras;
    VirtualCameraType _vcamType = VirtualCameraType::Default;
};

}  // namespace Project::Game

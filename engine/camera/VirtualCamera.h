#pragma once

#include "engine/camera/LensSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A view the camera brain can take: a pose and a lens. The live virtual camera with the highest priority is
/// the active one; among equals the one activated last wins.
///
/// Pose: with a follow target the camera sits at the target's position plus the offset (world axes),
/// otherwise at its own transform's position; with a look-at target it faces the target, otherwise it keeps
/// its transform's rotation. The brain moves the virtual camera's transform to that pose each frame.
class VirtualCamera : public Behaviour {
    ENGINE_TYPE_NAME("Engine.VirtualCamera")

public:
    int Priority() const { return priority_; }
    void Priority(int value) { priority_ = value; }
    Transform* Follow() const { return follow_.Get(); }
    void Follow(Transform* target) { follow_.Reset(target); }
    Transform* LookAt() const { return lookAt_.Get(); }
    void LookAt(Transform* target) { lookAt_.Reset(target); }
    Vector3 Offset() const { return offset_; }
    void Offset(const Vector3& offset) { offset_ = offset; }
    const LensSettings& Lens() const { return lens_; }
    void Lens(const LensSettings& lens) { lens_ = lens; }

    /// The pose this camera asks for now.
    Vector3 TargetPosition() const;
    Quaternion TargetRotation() const;
    /// Moves its own transform to the pose it asks for.
    void UpdatePose();

    /// Order of the last activation; larger is more recent.
    unsigned ActivationOrder() const { return activation_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct VirtualCameraRegistration;

    int priority_ = 10;
    Ptr<Transform> follow_;
    Ptr<Transform> lookAt_;
    Vector3 offset_;
    LensSettings lens_;
    unsigned activation_ = 0;
};

}  // namespace engine

#pragma once

#include "engine/camera/LensSettings.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class VirtualCamera;

enum class CameraBlendStyle { Cut, EaseInOut, Linear };

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    /// Seconds of game time (unscaled when the brain ignores the time scale).
    float time = 2.f;
};

/// Sits on the main camera and drives it from the active virtual camera: when the active one changes, it
/// blends position, rotation and lens from where the camera is towards the new one over the default blend
/// (the target keeps moving during the blend). Runs after the late updates.
class CameraBrain : public Behaviour {
    ENGINE_TYPE_NAME("Engine.CameraBrain")

public:
    const CameraBlendDefinition& DefaultBlend() const { return defaultBlend_; }
    void DefaultBlend(const CameraBlendDefinition& blend) { defaultBlend_ = blend; }
    bool IgnoreTimeScale() const { return ignoreTimeScale_; }
    void IgnoreTimeScale(bool value) { ignoreTimeScale_ = value; }

    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }

    /// Picks the active virtual camera, advances the blend by deltaTime and writes the camera: what the frame
    /// does after the late updates.
    void ManualUpdate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct CameraBrainRegistration;

    void Apply(const Vector3& position, const Quaternion& rotation, const LensSettings& lens);
    LensSettings CurrentLens() const;

    CameraBlendDefinition defaultBlend_;
    bool ignoreTimeScale_ = false;

    Ptr<VirtualCamera> active_;
    bool blending_ = false;
    float elapsed_ = 0;
    float duration_ = 0;
    CameraBlendStyle blendStyle_ = CameraBlendStyle::EaseInOut;
    Vector3 fromPosition_;
    Quaternion fromRotation_ = Quaternion::Identity();
    LensSettings fromLens_;
};

}  // namespace engine

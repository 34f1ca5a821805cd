/*
 * Works out where a virtual camera wants to be and moves its transform there, lists it with
 * CameraService while it is enabled, and registers its fields under text names. Position comes
 * first, because the look direction is measured from the position asked for, not from where the
 * transform stands now.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/detail/CameraService.h"
#include "engine/math/Mathf.h"

namespace engine {

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    // Braces fill the struct by position, so this order must match the field order in
    // LensSettings.
    return {Mathf::Lerp(a.fieldOfView, b.fieldOfView, t), Mathf::Lerp(a.orthographicSize, b.orthographicSize, t),
            Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t), Mathf::Lerp(a.farClipPlane, b.farClipPlane, t)};
}

Vector3 VirtualCamera::TargetPosition() const {
    if (Transform* f = follow_.Get()) return f->Position() + offset_;
    return GetTransform()->Position();
}

Quaternion VirtualCamera::TargetRotation() const {
    if (Transform* l = lookAt_.Get()) {
        Vector3 d = l->Position() - TargetPosition();
        // The squared length is tested: targets within 1e-6 units give no usable direction, so the
        // current rotation stays.
        if (d.SqrMagnitude() > 1e-12f) return Quaternion::LookRotation(d);
    }
    return GetTransform()->Rotation();
}

void VirtualCamera::UpdatePose() {
    // With neither target the transform is left as it was set by hand.
    if (!follow_ && !lookAt_) return;
    Vector3 p = TargetPosition();
    Quaternion r = TargetRotation();
    GetTransform()->SetPositionAndRotation(p, r);
}

void VirtualCamera::OnEnable() {
    auto& service = detail::CameraService::Get();
    // Taken on each enable, so a re-enabled camera beats others of equal priority.
    activation_ = service.NextActivation();
    service.Add(this);
}

void VirtualCamera::OnDisable() {
    if (auto* service = Engine::Current().ServiceIfAny<detail::CameraService>()) service->Remove(this);
}

struct VirtualCameraRegistration {
    static bool Register() {
        TypeBuilder<LensSettings>("Engine.LensSettings")
            .Field("fieldOfView", &LensSettings::fieldOfView)
            .Field("orthographicSize", &LensSettings::orthographicSize)
            .Field("nearClipPlane", &LensSettings::nearClipPlane)
            .Field("farClipPlane", &LensSettings::farClipPlane)
            .Done();
        return TypeBuilder<VirtualCamera>("Engine.VirtualCamera")
            .Field("_priority", &VirtualCamera::priority_)
            .Field("_follow", &VirtualCamera::follow_)
            .Field("_lookAt", &VirtualCamera::lookAt_)
            .Field("_offset", &VirtualCamera::offset_)
            .Field("_lens", &VirtualCamera::lens_)
            .Done();
    }
};

namespace {
const bool kRegistered = VirtualCameraRegistration::Register();
}  // namespace

}  // namespace engine

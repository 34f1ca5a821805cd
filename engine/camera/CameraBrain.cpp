/*
 * Moves a camera to follow whichever virtual camera the camera service returns as best. Each
 * ManualUpdate compares that choice with the active one, starts a blend or cuts when it has
 * changed, refreshes the target's pose and writes the result to the transform and the Camera. A
 * blend keeps its starting pose and lens fixed while the target is read anew on every update. The
 * brain joins the service when enabled and leaves it when disabled.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/camera/detail/CameraService.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraBrain::OnEnable() { detail::CameraService::Get().Add(this); }

void CameraBrain::OnDisable() {
    if (auto* service = Engine::Current().ServiceIfAny<detail::CameraService>()) service->Remove(this);
}

LensSettings CameraBrain::CurrentLens() const {
    LensSettings lens;
    // Without a Camera on the object the lens keeps its default values, and Apply likewise moves
    // only the transform.
    if (auto* cam = GetComponent<Camera>()) {
        lens.fieldOfView = cam->FieldOfView();
        lens.orthographicSize = cam->OrthographicSize();
        lens.nearClipPlane = cam->NearClipPlane();
        lens.farClipPlane = cam->FarClipPlane();
    }
    return lens;
}

void CameraBrain::Apply(const Vector3& position, const Quaternion& rotation, const LensSettings& lens) {
    GetTransform()->SetPositionAndRotation(position, rotation);
    if (auto* cam = GetComponent<Camera>()) {
        cam->FieldOfView(lens.fieldOfView);
        cam->OrthographicSize(lens.orthographicSize);
        cam->NearClipPlane(lens.nearClipPlane);
        cam->FarClipPlane(lens.farClipPlane);
    }
}

void CameraBrain::ManualUpdate(float deltaTime) {
    auto* service = Engine::Current().ServiceIfAny<detail::CameraService>();
    VirtualCamera* best = service ? service->Best() : nullptr;
    VirtualCamera* previous = active_.Get();
    if (best != previous) {
        // Blending needs a camera on both sides, so the first one to appear is cut to at once. A
        // Cut style or a time of 0 or less does the same.
        bool blend = previous && best && defaultBlend_.style != CameraBlendStyle::Cut && defaultBlend_.time > 0;
        active_.Reset(best);
        if (blend) {
            // From wherever the camera is now, so that a blend interrupted half-way does not jump.
            blending_ = true;
            elapsed_ = 0;
            // Time and style are copied, so changing the default blend does not disturb one
            // already running.
            duration_ = defaultBlend_.time;
            blendStyle_ = defaultBlend_.style;
            fromPosition_ = GetTransform()->Position();
            fromRotation_ = GetTransform()->Rotation();
            fromLens_ = CurrentLens();
        } else {
            blending_ = false;
        }
    }
    // With nothing to follow, the camera stays where it was last put, and any running blend is
    // dropped.
    if (!best) {
        blending_ = false;
        return;
    }
    // Comes before the reads below, so that they see this update's pose even in the middle of a
    // blend.
    best->UpdatePose();
    Vector3 position = best->TargetPosition();
    Quaternion rotation = best->TargetRotation();
    LensSettings lens = best->Lens();
    if (blending_) {
        // The frame of the switch counts: the blend ends once its time has passed since that frame began.
        elapsed_ += deltaTime;
        float t = duration_ > 0 ? Mathf::Clamp01(elapsed_ / duration_) : 1.f;
        if (elapsed_ >= duration_ - 1e-5f) {  // frame deltas summed in float fall just short
            // The blended values are skipped on this last step, so the camera lands exactly on the
            // target.
            blending_ = false;
        } else {
            // Half a second into a 2 s blend t is 0.25: EaseInOut gives 0.0625 * 2.5 = 0.15625,
            // and Linear gives 0.25. Both reach 0 and 1 at the ends.
            float w = blendStyle_ == CameraBlendStyle::EaseInOut ? t * t * (3.f - 2.f * t) : t;
            position = Vector3::Lerp(fromPosition_, position, w);
            rotation = Quaternion::Slerp(fromRotation_, rotation, w);
            lens = LensSettings::Lerp(fromLens_, lens, w);
        }
    }
    Apply(position, rotation, lens);
}

// The header names this struct as a friend, which is what lets Register take the addresses of the
// brain's private fields.
struct CameraBrainRegistration {
    static bool Register() {
        RegisterEnum<CameraBlendStyle>("Engine.CameraBlendStyle", {{"Cut", CameraBlendStyle::Cut},
                                                                   {"EaseInOut", CameraBlendStyle::EaseInOut},
                                                                   {"Linear", CameraBlendStyle::Linear}});
        TypeBuilder<CameraBlendDefinition>("Engine.CameraBlendDefinition")
            .Field("style", &CameraBlendDefinition::style)
            .Field("time", &CameraBlendDefinition::time)
            .Done();
        return TypeBuilder<CameraBrain>("Engine.CameraBrain")
            .Field("_defaultBlend", &CameraBrain::defaultBlend_)
            .Field("_ignoreTimeScale", &CameraBrain::ignoreTimeScale_)
            .Done();
    }
};

namespace {
// Initialising this constant runs the registration as a side effect, with no explicit call needed.
const bool kRegistered = CameraBrainRegistration::Register();
}  // namespace

}  // namespace engine

/*
 * Converts points between world, viewport and screen space, builds view and projection matrices,
 * and hands the drawing itself to the render pipeline. World conversions pass through the camera's
 * unscaled local frame, while screen conversions go through PixelRect, which also supplies the
 * aspect ratio. Nothing derived is cached, so a changed setting, transform or target shows in the
 * next call. A camera enters the pipeline's list in OnAttached and leaves it in the destructor,
 * and Main and AllCameras search that list. ImageEffect adds its callback to the camera on its
 * object while enabled.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct Size {
    float w, h;
};

Size ScreenSize() {
    return {static_cast<float>(Graphics::ScreenWidth()), static_cast<float>(Graphics::ScreenHeight())};
}

// Multiplying by pi / 360 halves the angle and converts it to radians at once: 60 degrees gives
// tan(30°), about 0.577.
double TanHalf(float fovDegrees) { return std::tan(static_cast<double>(fovDegrees) * 3.14159265358979323846 / 360.0); }

}  // namespace

Camera::Camera() = default;

Camera::~Camera() {
    // The pipeline was given a raw pointer, which must not outlive the camera. A camera that was
    // never attached has nothing to remove, and GetIfAny allows for the pipeline being absent.
    if (registered_) {
        if (auto* p = RenderPipeline::GetIfAny()) p->Remove(this);
    }
}

void Camera::OnAttached() {
    RenderPipeline::Get().Add(this);
    registered_ = true;
}

RenderTexture* Camera::TargetTexture() const { return _targetTexture.Get(); }

void Camera::TargetTexture(RenderTexture* texture) { _targetTexture.Reset(texture); }

Rect Camera::PixelRect() const {
    Size target = ScreenSize();
    if (RenderTexture* t = TargetTexture()) target = {static_cast<float>(t->Width()), static_cast<float>(t->Height())};
    // The edges are clamped, not the size, so a viewport partly off the target shrinks to its
    // visible part: x = -0.25 with width 0.5 gives 0 to 0.25, or 200 pixels of an 800-pixel
    // target.
    float x0 = Mathf::Clamp01(_viewport.x), x1 = Mathf::Clamp01(_viewport.x + _viewport.width);
    float y0 = Mathf::Clamp01(_viewport.y), y1 = Mathf::Clamp01(_viewport.y + _viewport.height);
    return Rect(x0 * target.w, y0 * target.h, (x1 - x0) * target.w, (y1 - y0) * target.h);
}

// The cast drops the fraction: a third of 800 pixels becomes 266.
int Camera::PixelWidth() const { return static_cast<int>(PixelRect().width); }

int Camera::PixelHeight() const { return static_cast<int>(PixelRect().height); }

float Camera::Aspect() const {
    Rect r = PixelRect();
    // A rectangle without height falls back to 1, which avoids a division by zero in the
    // projection's aspect.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::PoseMatrix() const {
    const Transform& t = GetSceneObject()->GetTransform();
    // The object's scale is left out, so local z stays a distance in world units even when the
    // object or its parent is scaled.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
}

// The flip comes after the inverse pose, in camera space: a point 10 units ahead has local z = 10
// and ends at -10.
Matrix4x4 Camera::WorldToCameraMatrix() const { return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * PoseMatrix().Inverse(); }

Matrix4x4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (_orthographic) {
        // Size 5 with aspect 2 covers -10 to 10 across and -5 to 5 up.
        float h = _orthographicSize, w = h * aspect;
        return Matrix4x4::Ortho(-w, w, -h, h, _nearClipPlane, _farClipPlane);
    }
    return Matrix4x4::Perspective(_fieldOfView, aspect, _nearClipPlane, _farClipPlane);
}

Vector3 Camera::ViewportToLocal(const Vector3& v) const {
    // Maps 0..1 to -1..1, with the viewport's centre at 0.
    const double nx = 2.0 * v.x - 1.0, ny = 2.0 * v.y - 1.0;
    const double aspect = Aspect();
    if (_orthographic) {
        return {static_cast<float>(nx * _orthographicSize * aspect), static_cast<float>(ny * _orthographicSize), v.z};
    }
    const double t = TanHalf(_fieldOfView);
    // Half the visible height at depth z is t * z. With a field of view of 60, aspect 2 and v =
    // (1, 0.5, 10), x is 0.577 * 2 * 10, about 11.5, and y is 0.
    return {static_cast<float>(nx * t * aspect * v.z), static_cast<float>(ny * t * v.z), v.z};
}

Vector3 Camera::LocalToViewport(const Vector3& l) const {
    const double aspect = Aspect();
    double nx, ny;
    if (_orthographic) {
        nx = l.x / (_orthographicSize * aspect);
        ny = l.y / _orthographicSize;
    } else {
        const double t = TanHalf(_fieldOfView);
        // A point in the camera's plane has no projection; keep the direction finite.
        const double z = std::fabs(l.z) < 1e-7 ? 1e-7 : l.z;
        // Dividing by a negative z mirrors x and y for points behind the camera, so callers need
        // the sign of the returned z to tell them apart.
        nx = l.x / (z * t * aspect);
        ny = l.y / (z * t);
    }
    // z passes through as the local depth, which lets ViewportToLocal undo this conversion.
    return {static_cast<float>((nx + 1.0) * 0.5), static_cast<float>((ny + 1.0) * 0.5), l.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return LocalToViewport(PoseMatrix().Inverse().MultiplyPoint3x4(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return PoseMatrix().MultiplyPoint3x4(ViewportToLocal(viewport));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = PixelRect();
    return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    // The incoming z is ignored, as rays start on the near plane.
    Vector3 onNear = ViewportToWorldPoint({v.x, v.y, _nearClipPlane});
    if (_orthographic) return Ray(onNear, GetSceneObject()->GetTransform().Forward());
    // Perspective rays fan out from the camera's position through the near-plane point, whereas
    // orthographic ones above all run along forward.
    return Ray(onNear, onNear - GetSceneObject()->GetTransform().Position());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void Camera::Render() { RenderPipeline::Get().RenderCamera(*this); }

void Camera::RenderWithShader(Shader* shader, const std::string& replacementTag) {
    RenderPipeline::Get().RenderCamera(*this, shader, replacementTag);
}

// Image effects are not copied either; this camera keeps its own list and its ids.
void Camera::CopyFrom(const Camera& o) {
    _orthographic = o._orthographic;
    _fieldOfView = o._fieldOfView;
    _orthographicSize = o._orthographicSize;
    _nearClipPlane = o._nearClipPlane;
    _farClipPlane = o._farClipPlane;
    _viewport = o._viewport;
    _depth = o._depth;
    _cullingMask = o._cullingMask;
    _backgroundColor = o._backgroundColor;
    _clearFlags = o._clearFlags;
}

int Camera::AddPostProcess(PostProcess effect) {
    // Ids count up from 1 and are not handed out again after removal, which leaves 0 free to mean
    // "no effect" in ImageEffect.
    int id = nextEffect_++;
    effects_.push_back({id, std::move(effect)});
    return id;
}

void Camera::RemovePostProcess(int id) {
    std::erase_if(effects_, [id](const Effect& e) { return e.id == id; });
}

Camera* Camera::Main() {
    auto* p = RenderPipeline::GetIfAny();
    if (!p) return nullptr;
    for (Camera* c : p->Cameras()) {
        if (c->IsActiveAndEnabled() && c->GetSceneObject()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (auto* p = RenderPipeline::GetIfAny()) {
        for (Camera* c : p->Cameras()) {
            if (c->IsActiveAndEnabled()) out.push_back(c);
        }
    }
    return out;
}

void Camera::SetDefaultTargetSize(int width, int height) { Graphics::SetScreenSize(width, height); }

// The callback captures this, so it must be removed before the effect is destroyed; OnDisable does
// that. Without a camera on the object, effectId_ stays 0.
void ImageEffect::OnEnable() {
    camera_.Reset(GetComponent<Camera>());
    if (camera_) {
        effectId_ = camera_->AddPostProcess(
            [this](RenderTexture& source, RenderTexture* destination) { OnRenderImage(source, destination); });
    }
}

void ImageEffect::OnDisable() {
    if (camera_ && effectId_) camera_->RemovePostProcess(effectId_);
    // Clearing the id turns a repeated OnDisable into a no-op.
    effectId_ = 0;
}

namespace {
// The lambda runs during static initialisation for its side effects, and the bool merely gives it
// something to initialise. Runtime state such as effects_ and registered_ is not registered as a
// field.
const bool kRegistered = [] {
    RegisterEnum<CameraClear>("Engine.CameraClear", {{"Skybox", CameraClear::Skybox},
                                                     {"SolidColor", CameraClear::SolidColor},
                                                     {"Depth", CameraClear::Depth},
                                                     {"Nothing", CameraClear::Nothing}});
    TypeBuilder<Camera, Behaviour>("Engine.Camera")
        .Field("_orthographic", &Camera::_orthographic)
        .Field("_fieldOfView", &Camera::_fieldOfView)
        .Field("_orthographicSize", &Camera::_orthographicSize)
        .Field("_nearClipPlane", &Camera::_nearClipPlane)
        .Field("_farClipPlane", &Camera::_farClipPlane)
        .Field("_viewport", &Camera::_viewport)
        .Field("_depth", &Camera::_depth)
        .Field("_cullingMask", &Camera::_cullingMask)
        .Field("_backgroundColor", &Camera::_backgroundColor)
        .Field("_clearFlags", &Camera::_clearFlags)
        .Field("_targetTexture", &Camera::_targetTexture)
        .Done();
    return true;
}();
}  // namespace

}  // namespace engine

/*
 * Fits a root canvas's rectangle to the area it is drawn in. Setters that affect geometry store
 * their value and call UpdateRootRect, which reads ScaleFactor and PixelRect and writes the rect
 * transform's size, position, rotation and scale. Scale, event camera and pixel area are looked up
 * through the outermost canvas, so a nested canvas follows its root. Enabling registers the canvas
 * with the UI system before placing it; disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {

namespace detail {
CanvasState::CanvasState() = default;
CanvasState::~CanvasState() = default;
}  // namespace detail

Canvas::Canvas() : state_(std::make_unique<detail::CanvasState>()) {}

// Defined here, where CanvasState is complete: the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
Canvas::~Canvas() = default;

void Canvas::RenderMode(engine::RenderMode mode) {
    _renderMode = mode;
    UpdateRootRect();
}

void Canvas::WorldCamera(Camera* camera) {
    _worldCamera.Reset(camera);
    UpdateRootRect();
}

void Canvas::PlaneDistance(float d) {
    _planeDistance = d;
    UpdateRootRect();
}

void Canvas::SortingOrder(int order) {
    _sortingOrder = order;
    detail::UiSystem::MarkChanged();
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (root != this) return root->ScaleFactor();
    if (_renderMode == engine::RenderMode::WorldSpace) return _scaleFactor;
    // The scaler wins over the stored factor only while it is active and enabled; a world-space
    // canvas has already returned its own factor.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) {
        const Rect px = PixelRect();
        return scaler->ScaleFor(px.width, px.height);
    }
    return _scaleFactor;
}

void Canvas::ScaleFactor(float factor) {
    // The negated comparison rejects NaN as well as zero and negative factors, keeping the old
    // value.
    if (!(factor > 0)) return;
    _scaleFactor = factor;
    UpdateRootRect();
}

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    SceneObject* o = GetSceneObject();
    // The walk goes on past the first canvas it finds, so the last match, the outermost one, wins.
    for (SceneObject* p = o ? o->Parent() : nullptr; p; p = p->Parent()) {
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    }
    return const_cast<Canvas*>(root);
}

RectTransform* Canvas::GetRectTransform() const {
    SceneObject* o = GetSceneObject();
    return o ? dynamic_cast<RectTransform*>(&o->GetTransform()) : nullptr;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->_renderMode == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = root->_worldCamera.Get();
    if (root->_renderMode == engine::RenderMode::ScreenSpaceCamera) return cam;
    // Only a world-space canvas falls back to the main camera; a camera canvas without a camera
    // gets null, like an overlay.
    return cam ? cam : Camera::Main();
}

Rect Canvas::PixelRect() const {
    const Canvas* root = RootCanvas();
    if (root->_renderMode == engine::RenderMode::ScreenSpaceCamera) {
        if (Camera* cam = root->_worldCamera.Get()) return cam->PixelRect();
    }
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void Canvas::ForceUpdateCanvases() {
    if (Engine::CurrentIfAny()) detail::UiSystem::Get().RefreshLayout();
}

void Canvas::UpdateRootRect() {
    RectTransform* rt = GetRectTransform();
    // Nested and world-space canvases keep the placement they were given.
    if (!rt || !IsRootCanvas() || _renderMode == engine::RenderMode::WorldSpace) return;
    const float s = ScaleFactor();
    const Rect px = PixelRect();
    const float scale = s > 0 ? s : 1.0f;
    // The size is in canvas units: 1920x1080 pixels at scale 2 give 960x540.
    const Vector2 size{px.width / scale, px.height / scale};
    // Null for a camera canvas with no camera too, which sends it through the overlay branch
    // below.
    Camera* cam = _renderMode == engine::RenderMode::ScreenSpaceCamera ? _worldCamera.Get() : nullptr;
    if (!(rt->AnchorMin() == Vector2::Zero())) rt->AnchorMin(Vector2::Zero());
    if (!(rt->AnchorMax() == Vector2::Zero())) rt->AnchorMax(Vector2::Zero());
    if (!(rt->Pivot() == Vector2(0.5f, 0.5f))) rt->Pivot({0.5f, 0.5f});
    if (!Vector2::Equals(rt->SizeDelta(), size)) rt->SizeDelta(size);
    if (!cam) {
        // One canvas unit is `scale` pixels and world space is screen pixels.
        const Vector3 pos{px.x + px.width / 2, px.y + px.height / 2, 0};
        if (!Vector3::Equals(rt->Position(), pos)) rt->Position(pos);
        if (!(rt->Rotation() == Quaternion::Identity())) rt->Rotation(Quaternion::Identity());
        const Vector3 sc{scale, scale, scale};
        if (!Vector3::Equals(rt->LocalScale(), sc)) rt->LocalScale(sc);
        return;
    }
    Transform& ct = cam->GetSceneObject()->GetTransform();
    const float d = _planeDistance;
    const float visibleHeight = cam->Orthographic()
                                    ? 2.0f * cam->OrthographicSize()
                                    : 2.0f * d * std::tan(cam->FieldOfView() * 0.5f * 3.14159265358979f / 180.0f);
    // World size of one canvas unit at the plane distance. With a 60 degree view at distance 100
    // the visible height is about 115.47; over 1080 pixels at scale 1 a unit is about 0.107, so
    // the canvas exactly fills the view.
    const float unit = px.height > 0 ? visibleHeight / px.height * scale : 1.0f;
    const Vector3 pos = ct.Position() + ct.Forward() * d;
    if (!Vector3::Equals(rt->Position(), pos)) rt->Position(pos);
    if (!(rt->Rotation() == ct.Rotation())) rt->Rotation(ct.Rotation());
    const Vector3 sc{unit, unit, unit};
    if (!Vector3::Equals(rt->LocalScale(), sc)) rt->LocalScale(sc);
}

void Canvas::OnAttached() {
    SceneObject* o = GetSceneObject();
    if (o && !dynamic_cast<RectTransform*>(&o->GetTransform())) o->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    detail::UiSystem::Get().Add(this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    // Accepts that there may be no UI system, in which case there is nothing to leave.
    if (auto* ui = detail::UiSystem::GetIfAny()) ui->Remove(this);
}

}  // namespace engine

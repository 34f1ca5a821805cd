#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Rect.h"

namespace engine {

class Camera;
class RectTransform;
namespace detail {
struct CanvasState;
}

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// The root of a tree of UI graphics: it sizes its rectangle to the screen (or a camera's view) and draws
/// the graphics below it in hierarchy order after the scene cameras.
///
/// Overlay canvases map one canvas unit to one screen pixel times the scale factor and draw above
/// everything; camera canvases sit at the plane distance in front of their camera; world-space canvases are
/// placed like any object and drawn by the cameras that see their layer. A canvas below another canvas
/// belongs to the outer one.
class Canvas final : public Behaviour {
    ENGINE_TYPE_NAME("Engine.Canvas")
public:
    Canvas();
    ~Canvas() override;

    engine::RenderMode RenderMode() const { return _renderMode; }
    void RenderMode(engine::RenderMode mode);
    /// The camera of a camera or world-space canvas (a camera canvas without one behaves as an overlay).
    Camera* WorldCamera() const { return _worldCamera.Get(); }
    void WorldCamera(Camera* camera);
    float PlaneDistance() const { return _planeDistance; }
    void PlaneDistance(float d);
    /// Higher orders draw later (on top) and take pointer events first.
    int SortingOrder() const { return _sortingOrder; }
    void SortingOrder(int order);

    /// Canvas units to pixels: from the canvas scaler when there is one, else the value set here.
    float ScaleFactor() const;
    void ScaleFactor(float factor);
    bool IsRootCanvas() const;
    /// The outermost canvas above this one (itself when it is the root).
    Canvas* RootCanvas() const;
    RectTransform* GetRectTransform() const;
    /// The camera pointer events on this canvas go through; null for overlays.
    Camera* EventCamera() const;
    /// The screen area the canvas covers, in pixels.
    Rect PixelRect() const;

    /// Brings every canvas's size, scale, layout groups and rectangles up to date now.
    static void ForceUpdateCanvases();

    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::RenderMode _renderMode = engine::RenderMode::ScreenSpaceOverlay;
    Ptr<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;

    /// Drawing state, used by the UI system.
    detail::CanvasState& State() { return *state_; }
    /// Places a root canvas's rectangle on the screen or in front of its camera.
    void UpdateRootRect();

private:
    std::unique_ptr<detail::CanvasState> state_;
};

}  // namespace engine

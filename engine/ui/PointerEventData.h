#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

/// One graphic under a screen point.
struct RaycastResult {
    Ptr<SceneObject> gameObject;
    Ptr<engine::Graphic> graphic;
    Ptr<engine::Canvas> canvas;
    Vector2 screenPosition;
    /// Draw order inside its canvas: higher is on top.
    int depth = 0;
    int sortingOrder = 0;
    float distance = 0;
};

/// What a pointer event carries. Positions are screen pixels with the origin at the bottom left.
class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    Vector2 position;
    /// Movement since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    InputButton button = InputButton::Left;
    /// -1 for the mouse's primary button (and the first touch).
    int pointerId = -1;
    /// The object that took the press (the one that will get the release).
    Ptr<SceneObject> pointerPress;
    /// The object under the pointer at the press, whether or not it handles presses.
    Ptr<SceneObject> rawPointerPress;
    Ptr<SceneObject> pointerDrag;
    Ptr<SceneObject> pointerEnter;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;

    /// The camera the press went through; null on overlay canvases.
    Camera* PressEventCamera() const;

    bool Used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace engine

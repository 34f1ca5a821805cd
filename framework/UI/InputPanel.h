#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class EventSystem;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace MyLib::UI {

/// A rectangle of the UI inside which the primary pointer counts as play input. Its owner polls it once per
/// frame; it reports press, every frame of holding, and release in screen pixels (origin bottom left). UI
/// elements above it win: while the pointer is over one nothing is reported. Its own graphic must not be a
/// raycast target, or the pointer would always be over UI.
class InputPanel : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.UI.InputPanel")

public:
    using TouchCallback = std::function<void(const engine::Vector2&)>;

    /// Up, no movement; keeps the event system and UI camera and takes this object's rectangle.
    void Init(engine::EventSystem* eventSystem, engine::Camera* uiCamera);
    /// Shows or hides the panel's object; a hidden panel ends a held press at the next poll.
    void SetEnable(bool value);
    /// The per-frame poll.
    void UpdateTouch();

    /// The camera's world point of a screen point whose z is the distance from the camera.
    static engine::Vector3 GetWorldPosition(const engine::Camera* worldCamera, const engine::Vector3& position);
    /// The screen point in the rectangle's local space; zero when the point misses the rectangle's plane.
    static engine::Vector2 GetLocalPosition(const engine::Camera* camera, engine::RectTransform* rectTransform,
                                            const engine::Vector2& position);
    /// The object whose collider on the single layer `layerIndex` (taken modulo 32) the ray through the
    /// screen point hits first within `distance`; null on a miss or without a camera.
    static engine::SceneObject* Raycast(const engine::Camera* worldCamera, const engine::Vector2& screenPoint,
                                        float distance, int layerIndex);

    bool IsDown() const { return isDown_; }
    engine::Vector2 StartTouchPosition() const { return startTouchPosition_; }
    engine::Vector2 CurrentTouchPosition() const { return currentTouchPosition_; }
    engine::Vector2 OldTouchPosition() const { return oldTouchPosition_; }
    engine::Vector2 MoveValue() const { return moveValue_; }

    /// May be left unset; the owner replaces them as a set.
    TouchCallback OnInputDown;
    TouchCallback OnInputDrag;
    TouchCallback OnInputUp;

    engine::Ptr<engine::RectTransform> _rectTransform;
    engine::Ptr<engine::EventSystem> _eventSystem;
    engine::Ptr<engine::Camera> _uiCamera;

private:
    bool IsInside(const engine::Vector2& pointer);

    bool isDown_ = false;
    engine::Vector2 startTouchPosition_;
    engine::Vector2 currentTouchPosition_;
    engine::Vector2 oldTouchPosition_;
    engine::Vector2 moveValue_;
};

}  // namespace MyLib::UI

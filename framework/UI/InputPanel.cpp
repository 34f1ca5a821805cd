/*
 * Turns the polled mouse state into press, drag and release reports for one rectangle. UpdateTouch
 * drives it: it skips the frame when other UI is under the pointer, asks IsInside whether a held
 * pointer lies in the rectangle, and moves isDown_ and the stored positions accordingly. State is
 * updated before each report, so a callback that reads the panel sees the new values.
 */
#include "framework/UI/InputPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace MyLib::UI {

namespace {

const bool kRegistered = engine::TypeBuilder<InputPanel, engine::Behaviour>("MyLib.UI.InputPanel")
                             .Field("_rectTransform", &InputPanel::_rectTransform)
                             .Field("_eventSystem", &InputPanel::_eventSystem)
                             .Field("_uiCamera", &InputPanel::_uiCamera)
                             .Done();

void Report(const InputPanel::TouchCallback& callback, const engine::Vector2& position) {
    if (callback) callback(position);
}

}  // namespace

void InputPanel::Init(engine::EventSystem* eventSystem, engine::Camera* uiCamera) {
    isDown_ = false;
    moveValue_ = engine::Vector2();
    _eventSystem.Reset(eventSystem);
    _uiCamera.Reset(uiCamera);
    // Null when the object's transform is not a RectTransform; IsInside then answers false and no
    // press can start.
    _rectTransform.Reset(dynamic_cast<engine::RectTransform*>(GetTransform()));
}

void InputPanel::SetEnable(bool value) { GetSceneObject()->SetActive(value); }

bool InputPanel::IsInside(const engine::Vector2& pointer) {
    // A released button or an inactive object counts as outside, so release, leaving the rectangle
    // and hiding the panel all end a press through the same branch of UpdateTouch.
    if (!GetSceneObject()->ActiveInHierarchy() || !engine::Input::GetMouseButton(0)) return false;
    engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return false;
    auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, pointer, _uiCamera.Get());
    if (!local) return false;
    // Edges count as inside on all four sides.
    const engine::Rect r = rect->Rect();
    return r.x <= local->x && local->x <= r.x + r.width && r.y <= local->y && local->y <= r.y + r.height;
}

void InputPanel::UpdateTouch() {
    // Returns before touching the state, so a held press stays held while the pointer is over
    // other UI.
    if (engine::EventSystem* events = _eventSystem.Get(); events && events->IsPointerOverGameObject()) return;

    const engine::Vector3 mouse = engine::Input::MousePosition();
    const engine::Vector2 pointer(mouse.x, mouse.y);
    if (!IsInside(pointer)) {
        if (isDown_) {
            isDown_ = false;
            moveValue_ = engine::Vector2();
            // Reports the last position recorded inside the panel, not the pointer's present one,
            // which may be outside.
            Report(OnInputUp, currentTouchPosition_);
        }
        return;
    }

    oldTouchPosition_ = currentTouchPosition_;
    currentTouchPosition_ = pointer;
    if (isDown_) {
        // Movement since the last recorded position: from (100, 200) to (110, 195) gives (10, -5).
        moveValue_ = currentTouchPosition_ - oldTouchPosition_;
        // Reported on a motionless frame too, with a zero moveValue_.
        Report(OnInputDrag, currentTouchPosition_);
    } else if (engine::Input::GetMouseButtonDown(0)) {
        // Only a button that went down this frame starts a press. A pointer dragged in from
        // outside, or back in after leaving, reports nothing until it is pressed again.
        isDown_ = true;
        startTouchPosition_ = currentTouchPosition_;
        // Otherwise the old position would still be one from before this press.
        oldTouchPosition_ = currentTouchPosition_;
        moveValue_ = engine::Vector2();
        Report(OnInputDown, currentTouchPosition_);
    }
}

engine::Vector3 InputPanel::GetWorldPosition(const engine::Camera* worldCamera, const engine::Vector3& position) {
    return worldCamera ? worldCamera->ScreenToWorldPoint(position) : engine::Vector3();
}

engine::Vector2 InputPanel::GetLocalPosition(const engine::Camera* camera, engine::RectTransform* rectTransform,
                                             const engine::Vector2& position) {
    // Zero stands for failure here, yet it is also a valid local point, so callers cannot tell the
    // two apart.
    if (!rectTransform) return engine::Vector2();
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform, position, camera)
        .value_or(engine::Vector2());
}

engine::SceneObject* InputPanel::Raycast(const engine::Camera* worldCamera, const engine::Vector2& screenPoint,
                                         float distance, int layerIndex) {
    if (!worldCamera) return nullptr;
    // The unsigned modulo keeps the shift within 0 to 31, where it is defined: layer 8 gives 256,
    // 33 wraps to layer 1 and gives 2, and -1 wraps to 31.
    const uint32_t mask = 1u << (static_cast<unsigned>(layerIndex) % 32u);
    const engine::Ray ray = worldCamera->ScreenPointToRay(engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    auto hit = engine::Physics::Raycast(ray, distance, mask);
    return hit && hit->collider ? hit->collider->GetSceneObject() : nullptr;
}

}  // namespace MyLib::UI

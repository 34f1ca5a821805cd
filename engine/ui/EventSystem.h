#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class SceneObject;

/// Routes the primary pointer to the UI each frame: press, release (to the object that took the press),
/// click, enter, exit, drag start, drag and drag end. While disabled no UI control reacts.
///
/// The first enabled event system is the current one. Handlers are found on the topmost raycast-target
/// graphic under the pointer or on its ancestors, like a press bubbling up to the button that holds a
/// label.
class EventSystem : public Behaviour {
    ENGINE_TYPE_NAME("Engine.EventSystem")
public:
    EventSystem();
    ~EventSystem() override;

    /// The first enabled event system of the current engine; null when there is none.
    static EventSystem* Current();

    /// True when an active pointer (a press held, or pressed or released this frame) is over a raycast-target
    /// graphic.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    /// Every raycast-target graphic under the event's position, topmost first.
    std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData) const;
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    /// Deselects the old object and selects the new one (null clears the selection).
    void SetSelectedGameObject(SceneObject* object);
    bool AlreadySelecting() const { return selecting_; }

    /// Routes this frame's pointer input; Update calls it.
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int _pixelDragThreshold = 10;

private:
    void ProcessPress(SceneObject* current);
    void ProcessRelease(SceneObject* current);
    void ProcessMove(SceneObject* current);
    void ProcessDrag();
    void HandleEnterExit(SceneObject* newEnter);
    void ClearPointer();

    PointerEventData pointer_;
    std::vector<Ptr<SceneObject>> hovered_;
    Ptr<SceneObject> selected_;
    bool selecting_ = false;
    bool pressed_ = false;
    bool hasLast_ = false;
    Vector2 last_;
};

}  // namespace engine

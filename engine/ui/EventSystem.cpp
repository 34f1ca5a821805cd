/*
 * Turns the left mouse button's state into UI events. Update runs Process on the current event
 * system only; it raycasts at the pointer, then handles press, hover, drag and release in that
 * order, so a press and release within one frame still give a full click. The stages share
 * pointer_, which remembers the press and drag targets between frames, and hovered_, the chain of
 * objects the pointer is over. Events go out through Execute, and FindHandler picks the receiving
 * object by searching upwards from the hit.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {
namespace {

// Applies the same liveness test as Execute, so an object whose only handler is disabled is passed
// over and the search moves on to its parent.
template <class Handler>
bool CanHandle(const SceneObject& o) {
    for (auto& c : o.Components()) {
        auto* h = dynamic_cast<Handler*>(c.get());
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (h && b && b->IsActiveAndEnabled() && !b->IsDestroying()) return true;
    }
    return false;
}

/// Calls the handler on every live behaviour of the object that implements it; true when one did.
template <class Handler, class Fn>
bool Execute(SceneObject* o, Fn&& fn) {
    if (!o) return false;
    // Handlers may destroy or deactivate things: collect handles first.
    std::vector<Ptr<Behaviour>> targets;
    for (auto& c : o->Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && dynamic_cast<Handler*>(b) && b->IsActiveAndEnabled() && !b->IsDestroying()) targets.emplace_back(b);
    }
    bool handled = false;
    for (auto& t : targets) {
        // Checked again because an earlier handler in this loop may have destroyed or disabled
        // this one.
        if (!t || !t->IsActiveAndEnabled()) continue;
        fn(*dynamic_cast<Handler*>(t.Get()));
        handled = true;
    }
    return handled;
}

/// The object itself or its nearest ancestor with a live handler.
template <class Handler>
SceneObject* FindHandler(SceneObject* o) {
    for (; o; o = o->Parent()) {
        if (CanHandle<Handler>(*o)) return o;
    }
    return nullptr;
}

}  // namespace

Camera* PointerEventData::PressEventCamera() const {
    Canvas* c = pointerPressRaycast.canvas.Get();
    return c ? c->EventCamera() : nullptr;
}

EventSystem::EventSystem() = default;

EventSystem::~EventSystem() {
    if (auto* ui = detail::UiSystem::GetIfAny()) ui->Remove(this);
}

EventSystem* EventSystem::Current() {
    auto* ui = detail::UiSystem::GetIfAny();
    return ui ? ui->CurrentEventSystem() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() const { return IsPointerOverGameObject(-1); }

bool EventSystem::IsPointerOverGameObject(int) const {
    const bool active = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    // With no button activity the answer is false even if the cursor rests on a graphic.
    if (!active) return false;
    PointerEventData probe;
    const Vector3 p = Input::MousePosition();
    probe.position = {p.x, p.y};
    std::vector<RaycastResult> hits;
    RaycastAll(probe, hits);
    return !hits.empty();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& eventData) const {
    std::vector<RaycastResult> hits;
    RaycastAll(eventData, hits);
    return hits;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    auto& ui = detail::UiSystem::Get();
    // Layout comes first so that the raycast tests up-to-date rectangles.
    ui.RefreshLayout();
    ui.Raycast(eventData.position, results);
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    // A selection change made from inside OnSelect or OnDeselect is ignored, which stops the two
    // callbacks from recursing.
    if (selecting_) return;
    if (selected_.Get() == object) return;
    selecting_ = true;
    Ptr<SceneObject> old = selected_;
    // Stored before the callbacks run, so OnDeselect already sees the new selection.
    selected_.Reset(object);
    Execute<IDeselectHandler>(old.Get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(selected_.Get(), [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::OnEnable() { detail::UiSystem::Get().Add(this); }

void EventSystem::OnDisable() {
    if (auto* ui = detail::UiSystem::GetIfAny()) ui->Remove(this);
    // A press held while the system goes off is forgotten, not finished: no control reacts to it later.
    ClearPointer();
    SetSelectedGameObject(nullptr);
}

void EventSystem::Update() {
    if (Current() != this) return;
    Process();
}

void EventSystem::ClearPointer() {
    for (auto& h : hovered_) {
        // Exits are sent while pointer_ still holds its data; it is cleared afterwards. The
        // pressed object gets no OnPointerUp here.
        if (h) Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(pointer_); });
    }
    hovered_.clear();
    pointer_ = PointerEventData();
    pressed_ = false;
    hasLast_ = false;
}

void EventSystem::Process() {
    const Vector3 p3 = Input::MousePosition();
    const Vector2 position{p3.x, p3.y};
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);
    // An unfinished press keeps processing going even with no button activity, so that it can
    // still be released.
    if (!down && !up && !held && !pressed_) {
        hasLast_ = false;
        return;
    }
    pointer_.Reset();
    // The first active frame has no previous position, so it reports no movement instead of a jump
    // from an old one.
    pointer_.delta = hasLast_ ? position - last_ : Vector2::Zero();
    pointer_.position = position;
    pointer_.button = PointerEventData::InputButton::Left;
    pointer_.pointerId = -1;
    last_ = position;
    hasLast_ = true;

    std::vector<RaycastResult> hits;
    RaycastAll(pointer_, hits);
    pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    SceneObject* current = pointer_.pointerCurrentRaycast.gameObject.Get();

    if (down && !pressed_) ProcessPress(current);
    if (pressed_) {
        ProcessMove(current);
        ProcessDrag();
    }
    // A button that is simply no longer held also releases, so a missed up event cannot leave the
    // press stuck.
    if ((up || !held) && pressed_) ProcessRelease(current);
}

void EventSystem::ProcessPress(SceneObject* current) {
    pressed_ = true;
    pointer_.eligibleForClick = true;
    pointer_.delta = Vector2::Zero();
    pointer_.dragging = false;
    // Set before OnPointerDown so that a handler can turn it off and have its drag start at once.
    pointer_.useDragThreshold = true;
    pointer_.pressPosition = pointer_.position;
    pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;
    HandleEnterExit(current);

    // A press elsewhere takes the selection away from the selected control.
    if (FindHandler<ISelectHandler>(current) != selected_.Get()) SetSelectedGameObject(nullptr);

    SceneObject* handler = FindHandler<IPointerDownHandler>(current);
    // Kept as a handle because OnPointerDown may destroy the object; the click handler search
    // below then takes over.
    Ptr<SceneObject> pressTarget(handler);
    if (handler) Execute<IPointerDownHandler>(handler, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // Without a press handler the click handler still owns the press.
    if (!pressTarget) pressTarget.Reset(FindHandler<IPointerClickHandler>(current));
    pointer_.clickCount = 1;
    pointer_.clickTime = Time::UnscaledTime();
    pointer_.pointerPress = pressTarget;
    pointer_.rawPointerPress.Reset(current);
    // Searched separately from the press target, so a button can take the press while an ancestor
    // takes the drag.
    pointer_.pointerDrag.Reset(FindHandler<IDragHandler>(current));
}

void EventSystem::ProcessMove(SceneObject* current) {
    // The front of hovered_ is the deepest object, since HandleEnterExit builds the chain from the
    // hit upwards.
    SceneObject* entered = hovered_.empty() ? nullptr : hovered_.front().Get();
    if (entered != current) HandleEnterExit(current);
}

void EventSystem::ProcessDrag() {
    SceneObject* drag = pointer_.pointerDrag.Get();
    if (!drag) return;
    if (!pointer_.dragging) {
        const float threshold = static_cast<float>(_pixelDragThreshold);
        // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag.
        const bool moved = (pointer_.position - pointer_.pressPosition).SqrMagnitude() >= threshold * threshold;
        if (!moved && pointer_.useDragThreshold) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        // Set after the callback, so OnBeginDrag still sees dragging as false.
        pointer_.dragging = true;
        // A drag taken by another object ends the press: no click comes of it.
        if (pointer_.pointerPress && pointer_.pointerPress.Get() != drag) {
            // If the drag and press targets are the same object this is skipped, and a release
            // over it can still click.
            Execute<IPointerUpHandler>(pointer_.pointerPress.Get(),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
            pointer_.eligibleForClick = false;
            pointer_.pointerPress.Reset();
            pointer_.rawPointerPress.Reset();
        }
    }
    // The target is tested again because the callbacks above may have destroyed it. OnBeginDrag
    // and the first OnDrag can come in the same frame.
    if (pointer_.dragging && pointer_.delta.SqrMagnitude() > 0 && pointer_.pointerDrag) {
        Execute<IDragHandler>(pointer_.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(pointer_); });
    }
}

void EventSystem::ProcessRelease(SceneObject* current) {
    SceneObject* press = pointer_.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    SceneObject* clickHandler = FindHandler<IPointerClickHandler>(current);
    // Releasing over an object with another click handler gives the pressed one its OnPointerUp
    // but no click.
    if (press && press == clickHandler && pointer_.eligibleForClick) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    if (pointer_.dragging && pointer_.pointerDrag) {
        Execute<IEndDragHandler>(pointer_.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    // Cleared only after the callbacks above, which may read these fields.
    pointer_.eligibleForClick = false;
    pointer_.pointerPress.Reset();
    pointer_.rawPointerPress.Reset();
    pointer_.pointerDrag.Reset();
    pointer_.dragging = false;
    pressed_ = false;
    // A finger lifted is no longer over anything.
    HandleEnterExit(nullptr);
    hasLast_ = false;
}

void EventSystem::HandleEnterExit(SceneObject* newEnter) {
    std::vector<Ptr<SceneObject>> chain;
    for (SceneObject* o = newEnter; o; o = o->Parent()) chain.emplace_back(o);
    auto contains = [](const std::vector<Ptr<SceneObject>>& v, const Ptr<SceneObject>& x) {
        return std::any_of(v.begin(), v.end(), [&](const Ptr<SceneObject>& y) { return y == x; });
    };
    // The new chain is stored before any callback, and the comparisons below use local copies, so
    // handlers cannot disturb them.
    auto old = hovered_;
    hovered_ = chain;
    pointer_.pointerEnter.Reset(newEnter);
    for (auto& o : old) {
        // Ancestors shared by both chains get neither event: moving between two labels of one
        // panel exits the first, enters the second and leaves the panel alone.
        if (o && !contains(chain, o)) {
            Execute<IPointerExitHandler>(o.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
        }
    }
    // Enters run from the outermost object inwards, while the exits above ran from the deepest
    // outwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (*it && !contains(old, *it)) {
            Execute<IPointerEnterHandler>(it->Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
        }
    }
}

}  // namespace engine

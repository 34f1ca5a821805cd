/*
 * Turns interactability, pointer and selection flags into one visible state and shows it as a
 * tint, a sprite or an animator trigger. The event handlers set a flag and call
 * EvaluateAndTransition, which works out the state, compares it with the one last applied and
 * passes a change to DoStateTransition. Update repeats the comparison every frame to catch changes
 * that reach no handler. Setters that alter the look ask for an instant transition, which skips
 * the comparison.
 */
#include "engine/ui/Selectable.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Interactable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    // The flag is already false here, so a state worked out while the selection is being cleared
    // is Disabled.
    if (!value) {
        if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == GetSceneObject()) {
            es->SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    SceneObject* o = GetSceneObject();
    return !o || CanvasGroup::InteractableFor(*o);
}

void Selectable::Transition(engine::Transition transition) {
    _transition = transition;
    // Instant, because the state itself has not changed and a non-instant call would be dropped as
    // already applied.
    EvaluateAndTransition(true);
}

void Selectable::Colors(const ColorBlock& colors) {
    _colors = colors;
    EvaluateAndTransition(true);
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = _targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::TargetGraphic(Graphic* graphic) {
    _targetGraphic.Reset(graphic);
    EvaluateAndTransition(true);
}

engine::Image* Selectable::Image() const { return dynamic_cast<engine::Image*>(TargetGraphic()); }

// The order of the checks is the priority. After a click the control stays Selected with the
// pointer still over it, because selection is tested before hovering; Highlighted shows only while
// the control is not selected.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::Current();
    // A selection change already under way is left to finish, so a call made from within one does
    // nothing.
    if (!es || es->AlreadySelecting()) return;
    es->SetSelectedGameObject(GetSceneObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) {
        if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(GetSceneObject());
    }
    // The press is recorded even when the control is not interactable. It then shows Disabled, and
    // turns Pressed if it becomes interactable while the button is held.
    isPointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

void Selectable::OnDisable() {
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    // Goes straight to DoStateTransition, since EvaluateAndTransition does nothing on an inactive
    // or disabled object and would choose Disabled for a non-interactable one. applied_ is then
    // set by hand to match what is shown.
    DoStateTransition(SelectionState::Normal, true);
    applied_ = SelectionState::Normal;
}

void Selectable::Update() {
    // Canvas groups above may have changed the interactable state.
    if (CurrentSelectionState() != applied_) EvaluateAndTransition(false);
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActiveAndEnabled()) return;
    const SelectionState state = CurrentSelectionState();
    // applied_ starts as Normal, so without appliedOnce_ a first non-instant evaluation that finds
    // Normal would not be drawn.
    if (appliedOnce_ && state == applied_ && !instant) return;
    applied_ = state;
    appliedOnce_ = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    switch (_transition) {
        case engine::Transition::ColorTint: {
            Graphic* g = TargetGraphic();
            if (!g) return;
            Color c = _colors.normalColor;
            switch (state) {
                case SelectionState::Normal:
                    c = _colors.normalColor;
                    break;
                case SelectionState::Highlighted:
                    c = _colors.highlightedColor;
                    break;
                case SelectionState::Pressed:
                    c = _colors.pressedColor;
                    break;
                case SelectionState::Selected:
                    c = _colors.selectedColor;
                    break;
                case SelectionState::Disabled:
                    c = _colors.disabledColor;
                    break;
            }
            // With the default colours and multiplier, Pressed fades to a grey of about 0.784 over
            // 0.1 seconds.
            g->CrossFadeColor(c * _colors.colorMultiplier, instant ? 0.0f : _colors.fadeDuration, true, true);
            break;
        }
        case engine::Transition::SpriteSwap: {
            engine::Image* image = Image();
            if (!image) return;
            // Null means no override, so a state whose sprite is unset looks like Normal. The
            // instant flag makes no difference to a sprite swap.
            Sprite* s = nullptr;
            switch (state) {
                case SelectionState::Normal:
                    break;
                case SelectionState::Highlighted:
                    s = _spriteState.highlightedSprite.Get();
                    break;
                case SelectionState::Pressed:
                    s = _spriteState.pressedSprite.Get();
                    break;
                case SelectionState::Selected:
                    s = _spriteState.selectedSprite.Get();
                    break;
                case SelectionState::Disabled:
                    s = _spriteState.disabledSprite.Get();
                    break;
            }
            image->OverrideSprite(s);
            break;
        }
        case engine::Transition::Animation: {
            auto* animator = GetComponent<Animator>();
            if (!animator || !animator->IsActiveAndEnabled()) return;
            const auto& t = _animationTriggers;
            // All five are reset first so that a trigger still pending from an earlier state does
            // not compete with the one set below.
            for (const std::string* name :
                 {&t.normalTrigger, &t.highlightedTrigger, &t.pressedTrigger, &t.selectedTrigger, &t.disabledTrigger}) {
                animator->ResetTrigger(*name);
            }
            const std::string* trigger = &t.normalTrigger;
            switch (state) {
                case SelectionState::Normal:
                    break;
                case SelectionState::Highlighted:
                    trigger = &t.highlightedTrigger;
                    break;
                case SelectionState::Pressed:
                    trigger = &t.pressedTrigger;
                    break;
                case SelectionState::Selected:
                    trigger = &t.selectedTrigger;
                    break;
                case SelectionState::Disabled:
                    trigger = &t.disabledTrigger;
                    break;
            }
            animator->SetTrigger(*trigger);
            break;
        }
        case engine::Transition::None:
            break;
    }
}

}  // namespace engine

/*
 * Turns pointer events into clicks and runs the button's opening and closing. A press sets IsDown,
 * a leave swaps it for exitedWhileDown_ and a time, and a release reads these to decide whether
 * OnClick runs. Init looks up the UI button and the animator; until then SetEnable and the press
 * animations pass over them. Opening and closing share one tween handle and one progress value, 0
 * for closed and 1 for open, which SetOpenProgress turns into scale and alpha.
 */
#include "framework/UI/Button/AnimationButton.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace MyLib::UI {

namespace {

const bool kRegistered = engine::TypeBuilder<AnimationButton, engine::Behaviour>("MyLib.UI.AnimationButton")
                             .Field("_disabledMask", &AnimationButton::_disabledMask)
                             .Field("_canvasGroup", &AnimationButton::_canvasGroup)
                             .Field("_openMinScale", &AnimationButton::_openMinScale)
                             .Field("_openDuration", &AnimationButton::_openDuration)
                             .Method("OnClick", &AnimationButton::OnClick)
                             .Done();

AnimationButton::CommonClickAction& CommonAction() {
    // Built on the first call, so code running during static initialisation can already set the
    // action.
    static AnimationButton::CommonClickAction action;
    return action;
}

}  // namespace

const AnimationButton::CommonClickAction& AnimationButton::OnClickCommonAction() { return CommonAction(); }

void AnimationButton::OnClickCommonAction(CommonClickAction action) { CommonAction() = std::move(action); }

engine::Animator* AnimationButton::SelfAnimator() const { return selfAnimator_.Get(); }

engine::Button* AnimationButton::UiButton() const { return _button.Get(); }

void AnimationButton::Init(std::function<void()> onClick, bool isIgnoreCommonClickAction) {
    IsDown = false;
    exitedWhileDown_ = false;
    _isIgnoreCommonClickAction = isIgnoreCommonClickAction;
    _stackClickActions.push_back(std::move(onClick));
    _button.Reset(GetSceneObject()->GetComponent<engine::Button>());
    selfAnimator_.Reset(GetSceneObject()->GetComponent<engine::Animator>());
    // Must follow the lookups, as SetEnable passes the flag on to _button. It also hides the mask.
    SetEnable(true, false);
}

void AnimationButton::SetEnable(bool value, bool isIgnoreDisabledMask) {
    isEnabled_ = value;
    if (_button) _button->Interactable(value);
    if (!isIgnoreDisabledMask && _disabledMask) _disabledMask->SetActive(!value);
}

void AnimationButton::OnPointerDown(engine::PointerEventData&) {
    exitedWhileDown_ = false;
    if (!isEnabled_) return;
    IsDown = true;
    PlayAnimePointerDown();
}

void AnimationButton::OnPointerExit(engine::PointerEventData&) {
    if (!IsDown) return;
    IsDown = false;
    exitedWhileDown_ = true;
    pointerExitTime_ = engine::Time::TimeSinceStart();
    PlayAnimePointerExit();
}

void AnimationButton::OnPointerUp(engine::PointerEventData& eventData) {
    if (!IsDown) {
        // With a fixed step of 0.02, a leave at 10.00 and a release at 10.01 still click; a
        // release at 10.05 does not.
        const bool withinStep =
            std::fabs(engine::Time::TimeSinceStart() - pointerExitTime_) <= engine::Time::FixedDeltaTime();
        if (!exitedWhileDown_ || !withinStep) return;
    }
    // The press was accepted while enabled; a button disabled since (a dialog closing under the finger) must
    // not click on the release.
    if (!isEnabled_) {
        const bool wasDown = IsDown;
        IsDown = false;
        exitedWhileDown_ = false;
        // A pointer that had already left played this animation in OnPointerExit, so it is not
        // played twice.
        if (wasDown) PlayAnimePointerExit();
        return;
    }
    // Cleared before the click runs, so an action that asks sees a button no longer held.
    IsDown = false;
    exitedWhileDown_ = false;
    // Where the press began, not where the pointer was released.
    screenPosition_ = eventData.pressPosition;
    PlayAnimePointerUp();
    OnClick();
}

void AnimationButton::OnClick() {
    if (!_stackClickActions.empty()) {
        // A copy: the action may push or pop actions of this button.
        std::function<void()> top = _stackClickActions.back();
        // An empty function on top runs nothing and still hides the actions below it; the common
        // action runs all the same.
        if (top) top();
    }
    // Read after the top action, so an Init called from that action already decides here.
    if (_isIgnoreCommonClickAction) return;
    // A copy, since the common action may replace itself through OnClickCommonAction while it
    // runs.
    const CommonClickAction common = CommonAction();
    if (common) common(*this);
}

void AnimationButton::CrossFadeTo(const char* state, float duration) {
    if (selfAnimator_) selfAnimator_->CrossFade(state, duration, 0, 0.0f);
}

void AnimationButton::PlayAnimePointerExit() { CrossFadeTo("Normal", 0.1f); }

void AnimationButton::PlayAnimePointerDown() { CrossFadeTo("Down", 0.05f); }

void AnimationButton::PlayAnimePointerUp() { CrossFadeTo("Up", 0.0f); }

void AnimationButton::PushClickAction(std::function<void()> onClick) {
    _stackClickActions.push_back(std::move(onClick));
}

void AnimationButton::PopClickAction() {
    if (_stackClickActions.empty()) {
        engine::Log::Warning("AnimationButton '" + GetSceneObject()->Name() + "': no click action to pop");
        return;
    }
    _stackClickActions.pop_back();
}

void AnimationButton::SetupOpenAnimation(float minScale, float duration, bool isCloseWait) {
    _openMinScale = minScale;
    _openDuration = duration;
    _canvasGroup.Reset(GetSceneObject()->GetOrAddComponent<engine::CanvasGroup>());
    // A button waiting to close stands at the open end; one waiting to open starts closed.
    SetOpenProgress(isCloseWait ? 1.0f : 0.0f);
}

void AnimationButton::SetOpenProgress(float t) {
    // With a smallest scale of 0.8, t = 0.5 gives 0.8 + 0.2 * 0.5 = 0.9. Only the scale is
    // clamped; alpha receives t as it is.
    const float scale = _openMinScale + (1.0f - _openMinScale) * std::clamp(t, 0.0f, 1.0f);
    GetTransform()->LocalScale(engine::Vector3(scale, scale, scale));
    // Played without SetupOpenAnimation, the group is added on first use rather than dereferenced empty.
    if (!_canvasGroup) _canvasGroup.Reset(GetSceneObject()->GetOrAddComponent<engine::CanvasGroup>());
    _canvasGroup->Alpha(t);
}

void AnimationButton::StartOpenTween(float from, float to, std::function<void()> onComplete) {
    GetSceneObject()->SetActive(true);
    SetEnable(false, true);
    // Otherwise an opening still under way and a new closing would both set the scale and alpha.
    _tweener.Kill();
    // The callbacks run later, when the button may be gone, so they test this pointer before each
    // use.
    engine::Ptr<AnimationButton> self(this);
    _tweener = engine::Tween::FromTo<float>(from, to, _openDuration,
                                            [self](float t) {
                                                if (self) self->SetOpenProgress(t);
                                            })
                   .SetEase(engine::Ease::Linear)
                   .SetUpdate(engine::UpdatePhase::Late)
                   .SetLink(*GetSceneObject())
                   .OnComplete([self, onComplete = std::move(onComplete)] {
                       // The handle is cleared before onComplete runs: a callback that starts
                       // another animation stores a new handle, which clearing afterwards would
                       // lose.
                       if (self) self->_tweener = engine::TweenHandle();
                       if (onComplete) onComplete();
                   });
}

void AnimationButton::PlayOpenAnimation(std::function<void()> onComplete) {
    GetSceneObject()->SetActive(true);
    SetEnable(false, true);
    // Shows the closed end at once, without waiting for the tween's first step.
    SetOpenProgress(0.0f);
    StartOpenTween(0.0f, 1.0f, std::move(onComplete));
}

void AnimationButton::PlayCloseAnimation(std::function<void()> onComplete) {
    StartOpenTween(1.0f, 0.0f, std::move(onComplete));
}

}  // namespace MyLib::UI

/*
 * Runs a dialog through opening and closing, each split into a start step that locks input and a
 * completion step that unlocks it and calls the owner back. With an animator, AwaitState joins the
 * two steps by waiting for a state or a time-out; without one they run back to back.
 * waitGeneration_ decides which pending wait may still finish, and the back-key handler leads into
 * the same Close as a direct call.
 */
#include "framework/UI/Dialog/AnimationDialog.h"

#include <string>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/task/Waits.h"
#include "engine/ui/EventSystem.h"
#include "foundation/Extensions/MyLib/AnimatorExtensions.h"
#include "framework/Utilities/BackButtonManager.h"

namespace MyLib::UI {

namespace {

const bool kRegistered = engine::TypeBuilder<AnimationDialog, engine::Behaviour>("MyLib.UI.AnimationDialog")
                             .Field("_dialogAnimator", &AnimationDialog::_dialogAnimator)
                             .Done();

// The parameters are taken by value so that they live in the coroutine across the wait; references
// could dangle once the caller has returned.
engine::Task<void> AfterUnscaledSeconds(float seconds, std::function<void()> action, engine::CancellationToken token) {
    co_await engine::Delay(seconds, engine::DelayClock::Unscaled, engine::LoopTiming::Update, token);
    action();
}

}  // namespace

int AnimationDialog::IsOpen() {
    static const int id = engine::Animator::StringToHash(OpenFragParameterName);
    return id;
}

void AnimationDialog::Init(engine::EventSystem* eventSystem) {
    _eventSystem.Reset(eventSystem);
    GetSceneObject()->SetActive(false);
}

void AnimationDialog::SetEnableInput() {
    if (_eventSystem) _eventSystem->Enabled(true);
    if (BackButtonManager* back = BackButtonManager::Instance()) back->SetEnable();
}

void AnimationDialog::SetDisableInput() {
    if (_eventSystem) _eventSystem->Enabled(false);
    if (BackButtonManager* back = BackButtonManager::Instance()) back->SetDisable();
}

void AnimationDialog::OpenNoAnimation() {
    SetDisableInput();
    GetSceneObject()->SetActive(true);
    // Opened twice, the dialog still owns one handler: a second one would outlive the close.
    if (hasBackHandler_) return;
    BackButtonManager* back = BackButtonManager::Instance();
    if (!back) return;
    engine::Ptr<AnimationDialog> self(this);
    // The manager keeps this handler, possibly longer than the dialog lives, so it holds an
    // engine::Ptr and tests it before use.
    backHandlerId_ = back->SetAction([self](bool isPressedBackKey) {
        if (!self) return;
        // Whoever ran the handler took it off the stack already (the back key or PopAction alike), so the
        // close must not remove another entry.
        self->hasBackHandler_ = false;
        self->Close(isPressedBackKey);
    });
    hasBackHandler_ = true;
}

void AnimationDialog::OnCompleteOpenNoAnimation() {
    SetEnableInput();
    if (onCompleteOpen_) onCompleteOpen_();
}

void AnimationDialog::CloseNoAnimation(bool) {
    SetDisableInput();
    if (!hasBackHandler_) return;
    hasBackHandler_ = false;
    // By identity, not the top entry: a handler pushed above this dialog's since it opened stays. When the
    // back key ran the handler it is gone already and this finds nothing, whatever isPressedBackKey says.
    if (BackButtonManager* back = BackButtonManager::Instance()) back->RemoveAction(backHandlerId_);
}

void AnimationDialog::OnCompleteCloseNoAnimation() {
    SetEnableInput();
    // Hidden before the callback runs, so a callback that opens the dialog again is not undone by
    // a late deactivation.
    GetSceneObject()->SetActive(false);
    if (onCompleteClose_) onCompleteClose_();
}

// Needs a non-null _dialogAnimator, which both callers check. stateName is captured as a bare
// pointer and read up to the time-out, so it must outlive the wait; the callers pass static
// constants.
void AnimationDialog::AwaitState(const char* stateName, void (AnimationDialog::*finish)()) {
    // Each wait owns one number. If Open takes 1 and Close follows during the opening, Close takes
    // 2, and both the state callback and the time-out of Open find 1 != 2 and do nothing.
    const uint64_t generation = ++waitGeneration_;
    engine::Ptr<AnimationDialog> self(this);
    auto finishOnce = [self, generation, finish](bool timedOut, const char* state) {
        if (!self || self->waitGeneration_ != generation) return;
        // Retires this wait so that the slower of state and time-out is ignored. It must come
        // before finish, whose callback may open or close the dialog again; bumping the number
        // afterwards would cancel that newer wait.
        ++self->waitGeneration_;
        if (timedOut) {
            engine::Log::Warning("AnimationDialog '" + self->GetSceneObject()->Name() +
                                 "': the animator did not reach '" + state + "' in time; finishing without it");
        }
        ((*self).*finish)();
    };
    MyLib::Extensions::AnimatorExtensions::WaitForStateChange(
        *_dialogAnimator, stateName, [finishOnce, stateName] { finishOnce(false, stateName); });
    AfterUnscaledSeconds(
        StateWaitTimeoutSeconds, [finishOnce, stateName] { finishOnce(true, stateName); },
        engine::CancellationToken::BoundTo(*GetSceneObject()))
        .Forget();
}

void AnimationDialog::Open() {
    if (!_dialogAnimator) {
        // Invalidates a wait left from when there still was an animator, whose time-out would
        // otherwise run its completion step later. On this path the completion callback runs
        // before Open returns.
        ++waitGeneration_;
        OpenNoAnimation();
        OnCompleteOpenNoAnimation();
        return;
    }
    OpenNoAnimation();
    _dialogAnimator->SetBool(IsOpen(), true);
    AwaitState(WaitAnimatorStateName, &AnimationDialog::OnCompleteOpenNoAnimation);
}

void AnimationDialog::Close(bool isPressedBackKey) {
    if (!_dialogAnimator) {
        ++waitGeneration_;
        CloseNoAnimation(isPressedBackKey);
        OnCompleteCloseNoAnimation();
        return;
    }
    CloseNoAnimation(isPressedBackKey);
    _dialogAnimator->SetBool(IsOpen(), false);
    AwaitState(NoneAnimatorStateName, &AnimationDialog::OnCompleteCloseNoAnimation);
}

}  // namespace MyLib::UI

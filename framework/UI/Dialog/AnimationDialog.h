#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
class EventSystem;
}  // namespace engine

namespace MyLib::UI {

/// The framework's dialog: opens and closes through an animator, locks the UI event system and the back key
/// while it animates, answers the back key while it is open and reports the end of opening and closing.
///
/// The animator's controller has the bool "IsOpen"; it reaches "Wait" on layer 0 after opening and "None"
/// after closing. An animator that never gets there (a broken controller, or one destroyed on the way) does
/// not hold the input for ever: after StateWaitTimeoutSeconds of unscaled time the step finishes anyway,
/// with a warning in the log.
class AnimationDialog : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.UI.AnimationDialog")

public:
    static constexpr const char* NoneAnimatorStateName = "None";
    static constexpr const char* WaitAnimatorStateName = "Wait";
    static constexpr const char* OpenFragParameterName = "IsOpen";
    /// Unscaled seconds: far beyond any opening or closing animation, short enough that a stuck dialog
    /// gives the input back.
    static constexpr float StateWaitTimeoutSeconds = 5.0f;

    /// The animator parameter id of "IsOpen".
    static int IsOpen();

    /// Keeps the event system and hides the dialog.
    virtual void Init(engine::EventSystem* eventSystem);
    virtual void Open();
    /// isPressedBackKey: the back key ran the dialog's handler. Either way the dialog's own handler leaves the
    /// back-key stack, and nothing else does.
    virtual void Close(bool isPressedBackKey = false);

    void SetEnableInput();
    void SetDisableInput();

    void OpenNoAnimation();
    void OnCompleteOpenNoAnimation();
    void CloseNoAnimation(bool isPressedBackKey);
    void OnCompleteCloseNoAnimation();

    const std::function<void()>& OnCompleteOpen() const { return onCompleteOpen_; }
    void OnCompleteOpen(std::function<void()> callback) { onCompleteOpen_ = std::move(callback); }
    const std::function<void()>& OnCompleteClose() const { return onCompleteClose_; }
    void OnCompleteClose(std::function<void()> callback) { onCompleteClose_ = std::move(callback); }

    engine::Ptr<engine::Animator> _dialogAnimator;

protected:
    engine::Ptr<engine::EventSystem> _eventSystem;

private:
    /// Waits for the state (or the time-out), then runs finish; a newer open or close supersedes the wait.
    void AwaitState(const char* stateName, void (AnimationDialog::*finish)());

    std::function<void()> onCompleteOpen_;
    std::function<void()> onCompleteClose_;
    bool hasBackHandler_ = false;
    uint64_t backHandlerId_ = 0;
    uint64_t waitGeneration_ = 0;
};

}  // namespace MyLib::UI

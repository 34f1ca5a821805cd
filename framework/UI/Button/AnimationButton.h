#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace MyLib::UI {

/// The framework's button: sits beside a UI button and an animator, plays its own press, release and leave
/// animations and decides by itself whether a release is a click. The click runs the top action of a
/// per-button stack, then the action common to every button (click sound and vibration in the game).
///
/// A release counts as a click while the pointer is still down on the button, or when it left the button no
/// more than one fixed time step of game time before; with the game clock stopped (a pausing dialog) a leave
/// followed by a later release is still a click. Only a button enabled both at the press and at the release
/// clicks.
class AnimationButton : public engine::Behaviour,
                        public engine::IPointerExitHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
    ENGINE_TYPE_NAME("MyLib.UI.AnimationButton")

public:
    using CommonClickAction = std::function<void(AnimationButton&)>;

    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    /// Takes the UI button and the animator of this object and pushes the click action (a second Init pushes
    /// a second action, which then wins).
    virtual void Init(std::function<void()> onClick, bool isIgnoreCommonClickAction = false);
    /// Runs the top click action (when it is set), then the common one unless this button ignores it.
    virtual void OnClick();
    virtual void PlayAnimePointerExit();
    virtual void PlayAnimePointerDown();
    virtual void PlayAnimePointerUp();
    /// Activates and disables the button (mask untouched) and grows it from the closed end; it stays
    /// disabled at the end, enabling it is the caller's business.
    virtual void PlayOpenAnimation(std::function<void()> onComplete = {});
    /// Shrinks and fades from where it stands to the closed end; the button is disabled.
    virtual void PlayCloseAnimation(std::function<void()> onComplete = {});

    /// The UI button's interactable flag follows; unless isIgnoreDisabledMask, the mask shows exactly while
    /// the button is disabled.
    void SetEnable(bool value, bool isIgnoreDisabledMask = false);
    void PushClickAction(std::function<void()> onClick);
    /// Drops the top action; the one below runs again. Nothing (but a warning) when the stack is empty.
    void PopClickAction();
    size_t ClickActionCount() const { return _stackClickActions.size(); }

    /// Stores the closed end and shows it (scale minScale, alpha 0), or with isCloseWait the open end.
    void SetupOpenAnimation(float minScale, float duration, bool isCloseWait = false);

    bool IsEnabled() const { return isEnabled_; }
    float PointerExitTime() const { return pointerExitTime_; }
    engine::Vector2 ScreenPosition() const { return screenPosition_; }
    engine::Animator* SelfAnimator() const;
    engine::Button* UiButton() const;
    bool IsAnimating() const { return _tweener.IsActive(); }

    static const CommonClickAction& OnClickCommonAction();
    static void OnClickCommonAction(CommonClickAction action);

    /// The pointer went down on this enabled button and has neither left nor been released.
    bool IsDown = false;

    engine::Ptr<engine::SceneObject> _disabledMask;
    engine::Ptr<engine::CanvasGroup> _canvasGroup;
    float _openMinScale = 0.0f;
    float _openDuration = 0.0f;

protected:
    void SetOpenProgress(float t);
    void StartOpenTween(float from, float to, std::function<void()> onComplete);

    engine::Ptr<engine::Button> _button;
    engine::Ptr<engine::Animator> selfAnimator_;
    bool _isIgnoreCommonClickAction = false;
    std::vector<std::function<void()>> _stackClickActions;
    engine::TweenHandle _tweener;

private:
    void CrossFadeTo(const char* state, float duration);

    bool isEnabled_ = true;
    float pointerExitTime_ = 0.0f;
    // Set when a press this button accepted left it; a press it refused (while disabled) clears it, so a
    // stale leave never turns a refused press into a click.
    bool exitedWhileDown_ = false;
    engine::Vector2 screenPosition_;
};

}  // namespace MyLib::UI

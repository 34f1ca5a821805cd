/*
 * Slides a button between its resting position and an offset of it, with an optional fade. The
 * public slides differ only in offset and target alpha and meet in Slide, which disables the
 * button and replaces the previous sequence with a new one. Cutting in is a slide to offset zero
 * from wherever the button stands, so SetOutPosition or a cut-out has to come first for a visible
 * move.
 */
#include "framework/UI/Button/CutInButton.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace MyLib::UI {

namespace {

const bool kRegistered = engine::TypeBuilder<CutInButton, AnimationButton>("MyLib.UI.CutInButton")
                             .Field("_fadeCanvasGroup", &CutInButton::_fadeCanvasGroup)
                             .Done();

}  // namespace

void CutInButton::InitDefaultPosition() {
    // Without this guard, a call made after the button has moved out would take the moved place
    // for the resting one.
    if (_isInitDefaultPosition) return;
    _isInitDefaultPosition = true;
    const engine::Vector3 p = GetTransform()->LocalPosition();
    _defaultPosition = engine::Vector2(p.x, p.y);
}

void CutInButton::SetOutPosition(engine::Vector2 move) {
    InitDefaultPosition();
    SetEnable(false, true);
    GetTransform()->LocalPosition(engine::Vector3(_defaultPosition.x + move.x, _defaultPosition.y + move.y, 0.0f));
}

// A null alpha means no fade. The pointer is read before Slide returns and is not captured, so
// callers may pass the address of a local.
void CutInButton::Slide(engine::Vector2 move, float duration, engine::Ease ease, const float* alpha,
                        std::function<void()> onComplete) {
    InitDefaultPosition();
    SetEnable(false, true);
    _cutInSequence.Kill();
    // Offsets count from rest, so repeated cut-outs do not add up: rest (100, 50) with move (0,
    // -200) gives (100, -150) each time.
    const engine::Vector3 target(_defaultPosition.x + move.x, _defaultPosition.y + move.y, 0.0f);
    engine::Ptr<CutInButton> self(this);
    engine::Sequence sequence = engine::Sequence::Create();
    // Linear here because ease is applied to the whole sequence below; easing both would bend the
    // curve twice.
    sequence.Append(engine::Tween::LocalMove(*GetTransform(), target, duration).SetEase(engine::Ease::Linear));
    if (alpha) {
        engine::Ptr<engine::CanvasGroup> group = _fadeCanvasGroup;
        // An empty group fades nothing; the move runs all the same.
        auto fade = engine::Tween::To([group] { return group ? group->Alpha() : 0.0f; },
                                      [group](float a) {
                                          if (group) group->Alpha(a);
                                      },
                                      *alpha, duration)
                        .SetEase(engine::Ease::Linear);
        sequence.Join(fade);
    }
    _cutInSequence = sequence.SetEase(ease).OnComplete([self, onComplete = std::move(onComplete)] {
        // Cleared before the callback runs, since the callback may start another slide whose
        // handle must stay stored.
        if (self) self->_cutInSequence = engine::Sequence();
        if (onComplete) onComplete();
    });
}

void CutInButton::CutIn(float duration, engine::Ease ease, std::function<void()> onComplete) {
    Slide(engine::Vector2(), duration, ease, nullptr, std::move(onComplete));
}

void CutInButton::CutInAlpha(float duration, engine::Ease ease, std::function<void()> onComplete) {
    const float alpha = 1.0f;
    Slide(engine::Vector2(), duration, ease, &alpha, std::move(onComplete));
}

void CutInButton::CutOut(engine::Vector2 move, float duration, engine::Ease ease, std::function<void()> onComplete) {
    Slide(move, duration, ease, nullptr, std::move(onComplete));
}

void CutInButton::CutOutAlpha(engine::Vector2 move, float duration, engine::Ease ease,
                              std::function<void()> onComplete) {
    const float alpha = 0.0f;
    Slide(move, duration, ease, &alpha, std::move(onComplete));
}

}  // namespace MyLib::UI

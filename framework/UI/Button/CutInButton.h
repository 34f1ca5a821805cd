#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "framework/UI/Button/AnimationButton.h"

namespace MyLib::UI {

/// An animated button that slides in from, or out to, an offset of its resting position, optionally fading a
/// canvas group with the slide. Every slide leaves the button disabled. The slides run on the normal update
/// of scaled time; the move stops by itself when the button's transform goes.
class CutInButton : public AnimationButton {
    ENGINE_TYPE_NAME("MyLib.UI.CutInButton")

public:
    /// Captures the local x and y of the resting position, on the first call only.
    void InitDefaultPosition();
    /// Puts the button at the resting position plus move (z 0), disabled.
    void SetOutPosition(engine::Vector2 move);
    void CutIn(float duration, engine::Ease ease, std::function<void()> onComplete = {});
    void CutInAlpha(float duration, engine::Ease ease, std::function<void()> onComplete = {});
    void CutOut(engine::Vector2 move, float duration, engine::Ease ease, std::function<void()> onComplete = {});
    void CutOutAlpha(engine::Vector2 move, float duration, engine::Ease ease, std::function<void()> onComplete = {});

    engine::Vector2 DefaultPosition() const { return _defaultPosition; }

    engine::Ptr<engine::CanvasGroup> _fadeCanvasGroup;

private:
    void Slide(engine::Vector2 move, float duration, engine::Ease ease, const float* alpha,
               std::function<void()> onComplete);

    bool _isInitDefaultPosition = false;
    engine::Vector2 _defaultPosition;
    engine::Sequence _cutInSequence;
};

}  // namespace MyLib::UI

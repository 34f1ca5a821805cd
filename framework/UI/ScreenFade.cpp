/*
 * Fades an image that covers the screen by animating its alpha. Fading in takes the cover from 1
 * to 0 and then deactivates the object; fading out activates it and takes the cover from 0 to 1,
 * where it stays. Both store the callback and colour, set the starting alpha and hand over to
 * PlayFade, which owns the tween and the completion.
 */
#include "framework/UI/ScreenFade.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace MyLib::UI {

namespace {

const bool kRegistered = engine::TypeBuilder<ScreenFade, engine::Behaviour>("MyLib.UI.ScreenFade").Done();

const engine::Color kOpaqueBlack(0.0f, 0.0f, 0.0f, 1.0f);

}  // namespace

engine::Image* ScreenFade::CoverImage() const { return GetSceneObject()->GetComponent<engine::Image>(); }

void ScreenFade::Init(bool isActive) {
    UpdateFade(isActive ? 1.0f : 0.0f);
    GetSceneObject()->SetActive(isActive);
}

// Changes alpha alone and keeps the image's red, green and blue.
void ScreenFade::UpdateFade(float alpha) {
    engine::Image* image = CoverImage();
    if (!image) return;
    engine::Color c = image->Color();
    c.a = alpha;
    image->Color(c);
}

void ScreenFade::SetColor(const engine::Color& color) {
    if (engine::Image* image = CoverImage()) image->Color(color);
}

void ScreenFade::PlayFadeIn(float time, float delay, std::function<void()> onComplete) {
    PlayFadeIn(kOpaqueBlack, time, delay, std::move(onComplete));
}

void ScreenFade::PlayFadeIn(const engine::Color& color, float time, float delay, std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
    SetColor(color);
    KillTween();
    // Must follow SetColor, which also writes the colour's own alpha: a colour with alpha 0.5
    // would otherwise show half transparent until the tween's first update.
    UpdateFade(1.0f);
    PlayFade(time, delay, 1.0f, 0.0f);
}

void ScreenFade::PlayFadeOut(float time, float delay, std::function<void()> onComplete) {
    PlayFadeOut(kOpaqueBlack, time, delay, std::move(onComplete));
}

void ScreenFade::PlayFadeOut(const engine::Color& color, float time, float delay, std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
    SetColor(color);
    KillTween();
    UpdateFade(0.0f);
    // Activated only once alpha is 0, so a cover left opaque by an earlier fade does not flash up.
    GetSceneObject()->SetActive(true);
    PlayFade(time, delay, 0.0f, 1.0f);
}

void ScreenFade::PlayFade(float time, float delay, float startAlpha, float endAlpha) {
    // Called on its own while a fade runs, the old fade must not finish later with the new callback.
    KillTween();
    engine::Ptr<ScreenFade> self(this);
    _tween = engine::Tween::FromTo<float>(startAlpha, endAlpha, time,
                                          [self](float a) {
                                              if (self) self->UpdateFade(a);
                                          })
                 .SetDelay(delay)
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(engine::UpdatePhase::Normal, true)
                 .SetLink(*GetSceneObject())
                 .OnComplete([self, endAlpha] {
                     if (!self) return;
                     self->_tween = engine::TweenHandle();
                     // Done before the callback, so that a fade-out started from there keeps the
                     // object active.
                     if (endAlpha <= 0.0f) self->GetSceneObject()->SetActive(false);
                     // Runs a copy because the callback may start another fade, which assigns
                     // _onComplete and would destroy the function while it is executing.
                     const std::function<void()> done = self->_onComplete;
                     if (done) done();
                 });
}

void ScreenFade::StopFade() { _tween.Kill(); }

void ScreenFade::KillTween() { _tween.Kill(); }

}  // namespace MyLib::UI

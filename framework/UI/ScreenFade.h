#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
}

namespace MyLib::UI {

/// A full-screen cover image that fades between opaque and transparent on unscaled time, so it also runs
/// while the game's time scale is 0. A new fade stops the running one, whose callback then never runs.
class ScreenFade : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.UI.ScreenFade")

public:
    /// Opaque and active, or transparent and inactive; the colour's red, green and blue stay.
    void Init(bool isActive);
    /// Sets only the image's alpha.
    void UpdateFade(float alpha);
    void SetColor(const engine::Color& color);

    /// From opaque to transparent; the active state is left as it is, and the cover ends inactive.
    void PlayFadeIn(float time, float delay = 0.0f, std::function<void()> onComplete = {});
    void PlayFadeIn(const engine::Color& color, float time, float delay = 0.0f, std::function<void()> onComplete = {});
    /// Shows the cover at alpha 0 and ends opaque and active.
    void PlayFadeOut(float time, float delay = 0.0f, std::function<void()> onComplete = {});
    void PlayFadeOut(const engine::Color& color, float time, float delay = 0.0f, std::function<void()> onComplete = {});
    /// A linear alpha tween after delay seconds, bound to the cover's life; an end alpha of 0 or less
    /// deactivates the cover at the end.
    void PlayFade(float time, float delay, float startAlpha, float endAlpha);

    void StopFade();
    void KillTween();
    bool IsFading() const { return _tween.IsActive(); }

private:
    engine::Image* CoverImage() const;

    engine::TweenHandle _tween;
    std::function<void()> _onComplete;
};

}  // namespace MyLib::UI

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/task/Routine.h"
#include "foundation/Utilities/SingletonBehaviour.h"

namespace engine {
class Texture2D;
}

/// The scene's full-screen fade: a tinted cover drawn in the GUI overlay pass. Its clock advances by the
/// unscaled frame time once a frame, however many GUI events the frame has, so a fade of interval i takes i
/// seconds and also runs while time is paused.
/// Starting a fade replaces the running one, whose end event and callback are then never raised.
class FadeManager : public SingletonBehaviour<FadeManager> {
    ENGINE_TYPE_NAME("FadeManager")

public:
    FadeManager();
    ~FadeManager() override;

    bool IsFading() const { return isFading; }
    /// Opacity of the cover; nothing is drawn while it is 0 or less.
    float FadeAlpha() const { return fadeAlpha; }

    /// From covered to clear.
    void FadeIn(float interval = 1.0f);
    void FadeIn(float interval, std::function<void()> callback);
    /// From clear to covered in the current colour; the cover stays after the end.
    void FadeOut(float interval, std::function<void()> callback);
    void FadeOut(float interval, std::function<void()> callback, const engine::Color& color);
    /// Fades out, then loads the scene in place of the open ones.
    void FadeOutToTransition(float interval, const std::string& sceneName);
    // Neither stops a running fade, which sets the alpha again at its next step.
    void Show();
    void Hide();

    void Wake() override;
    void OnGui(engine::GuiEvent& event) override;

    bool isAutoFadeIn = true;
    // Its alpha is overwritten by the running fade.
    engine::Color fadeColor{0, 0, 0, 1};
    engine::BindableEvent<> onFadeInEnd;
    engine::BindableEvent<> onFadeOutEnd;

private:
    void DrawTexture();
    void Begin(std::function<void(float)> step);

    std::unique_ptr<engine::Texture2D> texture;
    float fadeAlpha = 0;
    bool isFading = false;
    float timer = 0;
    // The frame whose time the timer last counted; GUI events after the first in a frame add nothing.
    int64_t timerFrame = -1;
    std::function<void(float)> fadeFunc;
};

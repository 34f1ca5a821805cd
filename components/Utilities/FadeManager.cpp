#include "components/Utilities/FadeManager.h"

#include <utility>

#include "engine/content/Content.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/render/Gui.h"
#include "engine/render/Texture.h"
#include "foundation/Extensions/ActionExtensions.h"
#include "foundation/Extensions/BehaviourExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<FadeManager, engine::Behaviour>(FadeManager::kTypeName)
                             .Field("isAutoFadeIn", &FadeManager::isAutoFadeIn)
                             .Field("fadeColor", &FadeManager::fadeColor)
                             .Field("onFadeInEnd", &FadeManager::onFadeInEnd)
                             .Field("onFadeOutEnd", &FadeManager::onFadeOutEnd)
                             .Method("FadeIn", static_cast<void (FadeManager::*)(float)>(&FadeManager::FadeIn))
                             .Method("Show", &FadeManager::Show)
                             .Method("Hide", &FadeManager::Hide)
                             .Done();

// An interval of 0 or less would divide by zero and leave the alpha NaN (an undrawn cover); it counts as done.
float Progress(float t, float interval) { return interval > 0 ? engine::Mathf::Clamp01(t / interval) : 1.0f; }

}  // namespace

FadeManager::FadeManager() : fadeFunc(ActionExtensions::EmptyActionFloat) {}

FadeManager::~FadeManager() = default;

void FadeManager::Wake() {
    if (CheckInstance()) return;
    if (isAutoFadeIn) {
        isFading = true;
        fadeAlpha = 1;
        BehaviourExtensions::CallWaitForFrame(*this, 2, [this] { FadeIn(0.5f); });
    }
    texture = std::make_unique<engine::Texture2D>(2, 2, engine::TextureFormat::ARGB32, false);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, engine::Color::White());
    }
    texture->Apply();
}

void FadeManager::FadeIn(float interval) { FadeIn(interval, ActionExtensions::EmptyAction); }

void FadeManager::FadeIn(float interval, std::function<void()> callback) {
    Begin([this, interval, callback = ActionExtensions::OrEmpty(std::move(callback))](float t) {
        fadeAlpha = 1 - Progress(t, interval);
        if (t >= interval) {
            isFading = false;
            onFadeInEnd.Invoke();
            callback();
        }
    });
}

void FadeManager::FadeOut(float interval, std::function<void()> callback) {
    FadeOut(interval, std::move(callback), fadeColor);
}

void FadeManager::FadeOut(float interval, std::function<void()> callback, const engine::Color& color) {
    fadeColor = color;
    Begin([this, interval, callback = ActionExtensions::OrEmpty(std::move(callback))](float t) {
        fadeAlpha = Progress(t, interval);
        if (t >= interval) {
            isFading = false;
            onFadeOutEnd.Invoke();
            callback();
        }
    });
}

void FadeManager::FadeOutToTransition(float interval, const std::string& sceneName) {
    FadeOut(interval, [sceneName] { engine::Content::LoadScene(sceneName, engine::LoadSceneMode::Single); });
}

void FadeManager::Show() { fadeAlpha = 1; }

void FadeManager::Hide() { fadeAlpha = 0; }

void FadeManager::Begin(std::function<void(float)> step) {
    isFading = true;
    timer = 0;
    // The frame the fade starts in is its time 0.
    timerFrame = engine::Time::FrameCount();
    fadeFunc = std::move(step);
}

void FadeManager::OnGui(engine::GuiEvent&) {
    if (isFading) {
        if (const int64_t frame = engine::Time::FrameCount(); frame != timerFrame) {
            timerFrame = frame;
            timer += engine::Time::UnscaledDeltaTime();
        }
        // The step may start another fade; keep the running one alive until it returns.
        auto step = fadeFunc;
        step(timer);
        fadeColor.a = fadeAlpha;
    }
    if (fadeAlpha > 0) DrawTexture();
}

void FadeManager::DrawTexture() {
    const engine::Rect screen(0, 0, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height()));
    engine::Gui::DrawTexture(screen, texture.get(), fadeColor);
}

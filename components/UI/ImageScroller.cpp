#include "components/UI/ImageScroller.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RawImage.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<ImageScroller, engine::Behaviour>(ImageScroller::kTypeName)
        .Field("speedX", &ImageScroller::speedX)
        .Field("speedY", &ImageScroller::speedY)
        .Field("isStretchWidth", &ImageScroller::isStretchWidth)
        .Done() &&
    engine::TypeBuilder<ImageScrollerUnscaled, ImageScroller>(ImageScrollerUnscaled::kTypeName).Done();

// 9 / 16: the screen shape the textures are made for.
constexpr float kBaseAspect = 0.5625f;

}  // namespace

void ImageScroller::Wake() {
    rawImage.Reset(GetSceneObject()->GetOrAddComponent<engine::RawImage>());
    rect = rawImage->UvRect();
    if (isStretchWidth) {
        const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
        rect.width = aspect * rect.width / kBaseAspect;
    }
}

void ImageScroller::LateUpdate() {
    const float delta = FrameDelta();
    rect.x += speedX * delta;
    rect.y += speedY * delta;
    if (auto* image = rawImage.Get()) image->UvRect(rect);
}

float ImageScroller::FrameDelta() const { return engine::Time::DeltaTime(); }

float ImageScrollerUnscaled::FrameDelta() const { return engine::Time::UnscaledDeltaTime(); }

#include "components/SomethingTo/ImageColorTo.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "foundation/Extensions/ActionExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<ImageColorTo, SomethingTo>(ImageColorTo::kTypeName).Done();

}  // namespace

void ImageColorTo::Wake() { image.Reset(GetSceneObject()->GetOrAddComponent<engine::Image>()); }

void ImageColorTo::ChangeColor(const engine::Color& target) {
    if (auto* i = image.Get()) i->Color(target);
}

void ImageColorTo::ChangeColor(const engine::Color& target, float interval) {
    ChangeColor(target, interval, ActionExtensions::EmptyAction);
}

void ImageColorTo::ChangeColor(const engine::Color& target, float interval, Action callback) {
    fromColor = image ? image->Color() : engine::Color::White();
    targetColor = target;
    Begin([this](float t) { Lerp(t); }, interval, std::move(callback), EasingType::Linear);
}

void ImageColorTo::ChangeColor(const engine::Color& from, const engine::Color& target, float interval) {
    ChangeColor(from, target, interval, ActionExtensions::EmptyAction);
}

void ImageColorTo::ChangeColor(const engine::Color& from, const engine::Color& target, float interval,
                               Action callback) {
    ChangeColor(from);
    fromColor = from;
    targetColor = target;
    Begin([this](float t) { Lerp(t); }, interval, std::move(callback), EasingType::Linear);
}

void ImageColorTo::Lerp(float lerp) {
    if (auto* i = image.Get()) i->Color(fromColor + (targetColor - fromColor) * engine::Mathf::Clamp01(lerp));
}

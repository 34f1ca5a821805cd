#pragma once

#include "components/SomethingTo/SomethingTo.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
}

/// Tweens the colour of the UI image on its object, always linearly.
class ImageColorTo : public SomethingTo {
    ENGINE_TYPE_NAME("ImageColorTo")

public:
    /// At once, without a tween; a running tween is not stopped.
    void ChangeColor(const engine::Color& targetColor);
    void ChangeColor(const engine::Color& targetColor, float interval);
    void ChangeColor(const engine::Color& targetColor, float interval, Action callback);
    /// Shows the start colour at once.
    void ChangeColor(const engine::Color& fromColor, const engine::Color& targetColor, float interval);
    void ChangeColor(const engine::Color& fromColor, const engine::Color& targetColor, float interval, Action callback);

    void Lerp(float lerp);

    void Wake() override;

private:
    engine::Color fromColor;
    engine::Color targetColor;
    engine::Ptr<engine::Image> image;
};

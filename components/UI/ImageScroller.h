#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Rect.h"

namespace engine {
class RawImage;
}

/// Scrolls the texture of a raw image by moving its UV rectangle in the frame end step, on scaled time. With
/// isStretchWidth the UV width is widened or narrowed from a 9:16 screen so that the texture keeps its aspect.
class ImageScroller : public engine::Behaviour {
    ENGINE_TYPE_NAME("ImageScroller")

public:
    void Wake() override;
    void LateUpdate() override;

    // UV units per second.
    float speedX = 0;
    float speedY = 0;
    bool isStretchWidth = false;

protected:
    virtual float FrameDelta() const;

private:
    engine::Ptr<engine::RawImage> rawImage;
    engine::Rect rect;
};

/// The same on unscaled time, so it keeps moving while time is paused.
class ImageScrollerUnscaled : public ImageScroller {
    ENGINE_TYPE_NAME("ImageScrollerUnscaled")

protected:
    float FrameDelta() const override;
};

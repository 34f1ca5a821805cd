/*
 * Turns a screen or view size into a canvas scale according to the chosen mode. The setters store
 * a value and mark the UI as changed; ScaleFor computes the scale from the current fields on each
 * call and keeps no result.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {

void CanvasScaler::UiScaleMode(ScaleMode mode) {
    _uiScaleMode = mode;
    detail::UiSystem::MarkChanged();
}

void CanvasScaler::ReferenceResolution(const Vector2& r) {
    _referenceResolution = r;
    detail::UiSystem::MarkChanged();
}

void CanvasScaler::MatchMode(ScreenMatchMode mode) {
    _screenMatchMode = mode;
    detail::UiSystem::MarkChanged();
}

void CanvasScaler::MatchWidthOrHeight(float match) {
    _matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
    detail::UiSystem::MarkChanged();
}

float CanvasScaler::ScaleFor(float width, float height) const {
    switch (_uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return _scaleFactor;
        case ScaleMode::ConstantPhysicalSize: {
            // A screen that reports no density uses the fallback: 96 dpi gives a scale of about
            // 1.33.
            const float dpi = Screen::Dpi() > 0 ? Screen::Dpi() : _fallbackScreenDpi;
            return dpi / 72.0f;  // one canvas unit per point
        }
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    const float rw = _referenceResolution.x > 0 ? _referenceResolution.x : 1.0f;
    const float rh = _referenceResolution.y > 0 ? _referenceResolution.y : 1.0f;
    // An empty view would give a zero scale or a logarithm of zero below.
    if (width <= 0 || height <= 0) return 1.0f;
    switch (_screenMatchMode) {
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area visible: 1600x600 against 800x600
            // gives 1, where Shrink gives 2.
            return std::min(width / rw, height / rh);
        case ScreenMatchMode::Shrink:
            return std::max(width / rw, height / rh);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending on a log scale treats doubling one side and halving the other alike.
    const float logWidth = std::log2(width / rw);
    const float logHeight = std::log2(height / rh);
    // Clamped again because the field is public and can be set without the setter.
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    // For 1600x600 against 800x600 the logs are 1 and 0, so a match of 0.5 gives 2^0.5, about
    // 1.41.
    return std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine

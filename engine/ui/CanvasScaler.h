#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

/// Sets the scale factor of the canvas on its object from the screen size.
class CanvasScaler final : public Behaviour {
    ENGINE_TYPE_NAME("Engine.CanvasScaler")
public:
    ScaleMode UiScaleMode() const { return _uiScaleMode; }
    void UiScaleMode(ScaleMode mode);
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void ReferenceResolution(const Vector2& r);
    ScreenMatchMode MatchMode() const { return _screenMatchMode; }
    void MatchMode(ScreenMatchMode mode);
    /// 0 matches the width, 1 the height; in between blends the two on a logarithmic scale.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void MatchWidthOrHeight(float match);

    /// The canvas scale for a screen (or camera view) of this size.
    float ScaleFor(float width, float height) const;

    ScaleMode _uiScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 _referenceResolution{800.0f, 600.0f};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
    float _fallbackScreenDpi = 96.0f;
};

}  // namespace engine

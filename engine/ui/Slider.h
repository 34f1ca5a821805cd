#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

/// A value between a minimum and a maximum, set by pressing or dragging along the slider. The value-changed
/// event fires only when the value actually changes.
class Slider : public Selectable, public IDragHandler {
    ENGINE_TYPE_NAME("Engine.Slider")
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return _value; }
    void Value(float value);
    float MaxValue() const { return _maxValue; }
    void MaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void WholeNumbers(bool value);
    /// The value mapped to 0..1 between the minimum and the maximum.
    float NormalizedValue() const;
    void NormalizedValue(float value);
    RectTransform* FillRect() const { return _fillRect.Get(); }
    void FillRect(RectTransform* rect);
    BindableEvent<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEnable() override;

    Ptr<RectTransform> _fillRect;
    Ptr<RectTransform> _handleRect;
    Direction _direction = Direction::LeftToRight;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    BindableEvent<float> _onValueChanged;

private:
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int Axis() const;
    bool Reversed() const;
};

}  // namespace engine

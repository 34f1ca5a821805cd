/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * input becomes a fraction of the track, then passes through NormalizedValue to Value, where it is
 * clamped, stored, drawn and announced. Selectable supplies the pressed and selected look, so
 * OnPointerDown and OnEnable call it first.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::Value(float value) {
    const float v = ClampValue(value);
    if (_value == v) return;
    // Stored and drawn before the event, so listeners that read the slider see the new value.
    _value = v;
    UpdateVisuals();
    _onValueChanged.Invoke(v);
}

void Slider::MaxValue(float value) {
    _maxValue = value;
    Value(_value);
    // Needed even when the value stays the same: 5 moves from 0.5 to 0.25 of the track when the
    // range 0..10 becomes 0..20.
    UpdateVisuals();
}

void Slider::WholeNumbers(bool value) {
    _wholeNumbers = value;
    Value(_value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (_maxValue == _minValue) return 0.0f;
    // Also works with the limits swapped: minimum 10, maximum 0 and value 4 give -6 / -10 = 0.6.
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::NormalizedValue(float value) {
    Value(_minValue + (_maxValue - _minValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::FillRect(RectTransform* rect) {
    _fillRect.Reset(rect);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // std::clamp requires the lower bound first, and the minimum may exceed the maximum.
    const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    float c = std::clamp(v, lo, hi);
    if (_wholeNumbers) c = std::round(c);
    return c;
}

int Slider::Axis() const {
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 min = Vector2::Zero(), max = Vector2::One();
        // At 0.3 the fill spans 0..0.3 along the axis or, reversed, 0.7..1; across the axis it
        // keeps the full 0..1.
        if (Reversed()) {
            min[axis] = 1 - n;
        } else {
            max[axis] = n;
        }
        fill->AnchorMin(min);
        fill->AnchorMax(max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 min = Vector2::Zero(), max = Vector2::One();
        min[axis] = max[axis] = Reversed() ? 1 - n : n;
        handle->AnchorMin(min);
        handle->AnchorMax(max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = nullptr;
    // The anchors set in UpdateVisuals are fractions of the parent's rectangle, so the pointer is
    // measured in that same parent.
    if (RectTransform* h = _handleRect.Get()) area = dynamic_cast<RectTransform*>(h->Parent());
    if (!area) {
        if (RectTransform* f = _fillRect.Get()) area = dynamic_cast<RectTransform*>(f->Parent());
    }
    if (!area) area = dynamic_cast<RectTransform*>(&GetSceneObject()->GetTransform());
    if (!area) return;
    const int axis = Axis();
    const Rect r = area->Rect();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                          eventData.PressEventCamera());
    if (!local) return;
    // With an area starting at -100 and 200 wide, a local position of 50 gives 150 / 200 = 0.75,
    // or 0.25 when reversed.
    const float t = std::clamp(((*local)[axis] - r.Position()[axis]) / size, 0.0f, 1.0f);
    NormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Written straight to the field, so correcting a stored value on enable raises no event.
    _value = ClampValue(_value);
    UpdateVisuals();
}

}  // namespace engine

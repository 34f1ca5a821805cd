/*
 * Shows a bounded number on a label and can animate it to a new total. Two values are kept: the
 * counter holds the real, clamped total, while animeValue_ holds the point from which the next
 * animated count starts. Direct changes go through SetValue; an animated change updates the
 * counter at once and lets the label catch up.
 */
#include "framework/UI/CounterText.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace MyLib::UI {

namespace {

const bool kRegistered = engine::TypeBuilder<CounterText, engine::Behaviour>("MyLib.UI.CounterText")
                             .Field("_countText", &CounterText::_countText)
                             .Done();

// A sum beyond the int range saturates instead of wrapping.
int SaturatingAdd(int a, int b) {
    // Adding in 64 bits keeps the sum exact: 2147483647 + 1 becomes 2147483648, which the next
    // line cuts back to 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

void CounterText::Init(int value, int min, int max) {
    counter_.Init(value, min, max);
    SetValue(value);
}

void CounterText::SetValue(int value) {
    counter_.SetValue(value);
    animeValue_ = value;
    SetText(counter_.Value());
}

void CounterText::AddValue(int value) { SetValue(SaturatingAdd(counter_.Value(), value)); }

void CounterText::AddValueWithAnime(int value, float duration, std::function<void()> onComplete) {
    // Value() reports the final total from here on, even though the label is still counting.
    counter_.AddValue(value);
    _tweener.Kill();
    engine::Ptr<CounterText> self(this);
    // Starting from animeValue_ keeps the label from jumping when adds overlap: if a count from 10
    // to 20 has reached 12 and 5 more is added, the new one runs from 12 to 25, bounds permitting.
    _tweener = engine::Tween::FromTo<int>(animeValue_, counter_.Value(), duration,
                                          [self](int v) {
                                              if (!self) return;
                                              self->animeValue_ = v;
                                              self->SetText(v);
                                          })
                   .SetEase(engine::Ease::Linear)
                   .SetLink(*this)
                   .OnComplete([self, onComplete = std::move(onComplete)] {
                       // Dropped before the callback, which may start the next count and store a
                       // new handle.
                       if (self) self->_tweener = engine::TweenHandle();
                       if (onComplete) onComplete();
                   });
}

void CounterText::SetText(int value) {
    if (_countText) _countText->SetText(engine::Format("{0}", value));
}

void CounterText::SetTextColor(const engine::Color& color) {
    if (_countText) _countText->Color(color);
}

engine::Material* CounterText::GetFontMaterial() const { return _countText ? _countText->Material() : nullptr; }

void CounterText::SetFontMaterial(engine::Material* material) {
    if (_countText) _countText->Material(material);
}

}  // namespace MyLib::UI

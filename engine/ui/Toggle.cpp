/*
 * Keeps an on/off value and fades a graphic to match it. Setters and clicks all end in Set, which
 * ignores an unchanged value, so listeners hear only real changes.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::IsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Graphic(engine::Graphic* graphic) {
    _graphic.Reset(graphic);
    PlayEffect(true);
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    // Stored before the event is raised, so a listener that reads IsOn sees the new value.
    _isOn = value;
    PlayEffect(_toggleTransition == ToggleTransition::None);
    if (notify) _onValueChanged.Invoke(value);
}

void Toggle::PlayEffect(bool instant) {
    engine::Graphic* g = _graphic.Get();
    if (!g) return;
    g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    IsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    PlayEffect(true);
}

}  // namespace engine

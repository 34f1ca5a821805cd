#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// An on/off control: a click flips it; its graphic (the check mark) shows while it is on. Sound and other
/// feedback belong to whoever listens to the value-changed event.
class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE_NAME("Engine.Toggle")
public:
    enum class ToggleTransition { None, Fade };

    bool IsOn() const { return _isOn; }
    /// Raises the value-changed event when the value changes.
    void IsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    engine::Graphic* Graphic() const { return _graphic.Get(); }
    void Graphic(engine::Graphic* graphic);
    BindableEvent<bool>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;

    bool _isOn = true;
    ToggleTransition _toggleTransition = ToggleTransition::Fade;
    Ptr<engine::Graphic> _graphic;
    BindableEvent<bool> _onValueChanged;

private:
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);
};

}  // namespace engine

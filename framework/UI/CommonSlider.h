#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Slider;
}

namespace MyLib::UI {

/// Wraps the UI slider on its object so that its owner hears the value once, when the finger lifts after a
/// change; a release without a change reports nothing.
class CommonSlider : public engine::Behaviour, public engine::IPointerUpHandler {
    ENGINE_TYPE_NAME("MyLib.UI.CommonSlider")

public:
    /// Sets the slider's value and listens to its changes (each Init adds one more listener).
    void Init(float value, std::function<void(float)> onPointerUp);
    void OnPointerUp(engine::PointerEventData& eventData) override;

    engine::Slider* UiSlider() const { return _slider.Get(); }

private:
    engine::Ptr<engine::Slider> _slider;
    bool _isValueChanged = false;
    float _value = 0.0f;
    std::function<void(float)> _onPointerUp;
};

}  // namespace MyLib::UI

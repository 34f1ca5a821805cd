#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A control that raises its click event when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE_NAME("Engine.Button")
public:
    BindableEvent<>& OnClick() { return _onClick; }
    void OnPointerClick(PointerEventData& eventData) override;
    /// Clicks the button from code: nothing happens while it is inactive or not interactable.
    void Press();

    BindableEvent<> _onClick;
};

}  // namespace engine

#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/task/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
class Graphic;
}  // namespace engine

/// Darkens every graphic below a button with the button's pressed colour while the pointer that went down on it
/// is over it, and fades them back to their colours at creation when it leaves or comes up. The button's
/// interactable flag is not consulted.
class SyncButtonPressedColor : public engine::Behaviour,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IPointerEnterHandler,
                               public engine::IPointerExitHandler {
    ENGINE_TYPE_NAME("SyncButtonPressedColor")

public:
    using Graphics = std::vector<engine::Ptr<engine::Graphic>>;

    /// Each graphic fades from its current colour to that colour times syncedColor.
    void ChangeColor(const Graphics& graphics, const engine::Color& syncedColor);
    void ToDefaultColor(const Graphics& graphics);

    bool IsPressed() const { return isPressed; }

    void Wake() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    float fadeDuration = 0.1f;

private:
    engine::Color PressedColor() const;
    void StopAll();
    void Fade(engine::Graphic& graphic, const engine::Color& from, const engine::Color& to);
    void ForgetRoutinesLater();

    Graphics syncGraphics;
    std::vector<std::pair<engine::Ptr<engine::Graphic>, engine::Color>> graphic2DefaultColorMap;
    bool isPressed = false;
    engine::Ptr<engine::Button> button;
    std::vector<engine::RoutineHandle> routineList;
};

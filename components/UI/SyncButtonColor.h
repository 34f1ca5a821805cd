#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/task/Routine.h"

namespace engine {
class Graphic;
class Selectable;
}  // namespace engine

/// Extends a colour-tint control's disabled tint to every graphic below it: each descendant fades to its colour at
/// creation times the disabled colour when the control stops being interactable, and back when it is again.
/// Inert for its whole life when the control does not use colour tint at creation.
class SyncButtonColor : public engine::Behaviour {
    ENGINE_TYPE_NAME("SyncButtonColor")

public:
    void ChangeInteractable(bool interactable);
    void ChangeDefaultColor();
    /// Targets the current colours times the disabled colour, not the recorded ones.
    void ChangeDisabledColor();
    void ImmediateChangeDisabledColor();

    void Wake() override;
    void OnEnable() override;
    void Start() override;

private:
    bool IsColorTint() const;
    void StopAll();
    void Fade(engine::Graphic& graphic, const engine::Color& from, const engine::Color& to);

    engine::Ptr<engine::Selectable> selectable;
    float fadeDuration = 0;
    // In the order of the hierarchy search.
    std::vector<std::pair<engine::Ptr<engine::Graphic>, engine::Color>> graphicDefaultColorMap;
    std::vector<engine::RoutineHandle> routineList;
    bool colorTint = false;
};

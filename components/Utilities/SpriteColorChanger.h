#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/task/Routine.h"

/// Sets, or fades on scaled time, the colour of every sprite renderer below its object (not on the object
/// itself). A new change stops a running fade without its callback.
class SpriteColorChanger : public engine::Behaviour {
    ENGINE_TYPE_NAME("SpriteColorChanger")

public:
    void ChangeColor(const engine::Color& color);
    void ChangeColorFade(const engine::Color& color, float duration);
    /// Each renderer fades from its own colour at the call.
    void ChangeColorFade(const engine::Color& color, float duration, std::function<void()> callback);

private:
    engine::RoutineHandle routine;
};

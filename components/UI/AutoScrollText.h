#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/task/Routine.h"

namespace engine {
class RectTransform;
}

/// A marquee: the text enters from one parent width to the right at triple speed, rests 2 s at its anchor, scrolls
/// out to the left, rests 0.5 s and starts again; restarted from the right at every enable (scaled time).
class AutoScrollText : public engine::Behaviour {
    ENGINE_TYPE_NAME("AutoScrollText")

public:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Units per second.
    float speed = 100;

private:
    engine::Routine Scroll();

    engine::Ptr<engine::RectTransform> rectTransform;
    float parentSizeX = 0;
    engine::RoutineHandle routine;
};

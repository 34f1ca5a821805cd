#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/task/Routine.h"

/// Reports, on each enabling, once the longest start lifetime of the particle systems on its object and below
/// has passed (scaled time). A receiver disabled before then stays silent for that enabling.
class ParticleEventReceiver : public engine::Behaviour {
    ENGINE_TYPE_NAME("ParticleEventReceiver")

public:
    engine::BindableEvent<>& OnEnd() { return onEnd; }
    /// Measured once, when the receiver wakes.
    float Interval() const { return interval; }

    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::BindableEvent<> onEnd;

private:
    float interval = 0;
    engine::RoutineHandle routine;
};

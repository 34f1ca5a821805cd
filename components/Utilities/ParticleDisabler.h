#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/task/Routine.h"

/// Deactivates its object once its particles have run out, on every enabling, so that it can go back to a pool.
class ParticleDisabler : public engine::Behaviour {
    ENGINE_TYPE_NAME("ParticleDisabler")

public:
    /// Raises the wait to this system's run (sub-emitters not counted) when that is longer.
    void UpdateInterval(engine::ParticleSystem& particleSystem);
    float Interval() const { return interval; }

    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float interval = 0;
    engine::RoutineHandle routine;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/task/Routine.h"
#include "foundation/Extensions/ActionExtensions.h"

#include <functional>

/// Destroys its object once the longest run of the particle systems on it and below has ended (scaled time),
/// calling back just before.
class ParticleDestroyer : public engine::Behaviour {
    ENGINE_TYPE_NAME("ParticleDestroyer")

public:
    void SetCallback(std::function<void()> callback);

    /// Seconds until the system and the sub-emitters it feeds have surely ended.
    static float GetLifeTime(engine::ParticleSystem& particleSystem);
    /// The largest value a min-max curve can take; curves count their keys without the multiplier.
    static float GetMaxValue(const engine::MinMaxCurve& curve);

    void Start() override;

private:
    std::function<void()> callback = ActionExtensions::EmptyAction;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/task/Routine.h"

#include <string>

/// After start-up measures the frame rate and, on a slow device, lowers the rendering resolution by 0.8 for the
/// next start (remembered in the settings file), never below half of the start-up size. The remembered rate is
/// applied once for each engine.
class ResolutionAdjustment : public engine::Behaviour {
    ENGINE_TYPE_NAME("ResolutionAdjustment")

public:
    static inline const std::string SavedRateTag = "SavedRate";
    static inline const std::string DefaultScreenHalfHeightTag = "DefaultScreenHalfHeight";
    static inline const std::string DefaultScreenHalfWidthTag = "DefaultScreenHalfWidth";

    bool DownResolution() const { return downResolution; }

    void Start() override;
    void OnDestroy() override;

    bool isLoadOnly = false;
    float offsetTime = 2.0f;
    int measurementFrameCount = 90;

private:
    static void LoadRate();
    static void ChangeResolution(float rate);
    engine::Routine Measure();

    bool downResolution = false;
};

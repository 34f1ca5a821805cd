#pragma once

#include <cstdint>

namespace engine {

/// The engine's clocks, read from the current engine. Inside the physics phase the scaled time and delta
/// read the physics clock and step.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float SmoothDeltaTime();
    static float FixedDeltaTime();
    static void FixedDeltaTime(float step);
    /// Scaled time since start-up (the physics time inside the physics phase).
    static float TimeSinceStart();
    static float UnscaledTime();
    static double RealtimeSinceStartup();
    static int64_t FrameCount();
    static float TimeScale();
    static void TimeScale(float scale);
    static float MaximumDeltaTime();
    static void MaximumDeltaTime(float value);
    static bool InPhysicsStep();
    /// Number of physics steps run since start-up.
    static int64_t PhysicsStepCount();
};

}  // namespace engine

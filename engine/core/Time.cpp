/*
 * Reads and sets the clock of the current Engine, fetched anew on each call, so no time is stored
 * here. During the physics phase both delta readings return the fixed step and TimeSinceStart
 * returns the physics time, while UnscaledTime and RealtimeSinceStartup do not switch.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
Engine::Clock& C() { return Engine::Current().GetClock(); }
}  // namespace

float Time::DeltaTime() { return C().inPhysics ? C().fixedDelta : C().delta; }
float Time::UnscaledDeltaTime() { return C().inPhysics ? C().fixedDelta : C().unscaledDelta; }
float Time::SmoothDeltaTime() { return C().smoothDelta; }
float Time::FixedDeltaTime() { return C().fixedDelta; }
void Time::FixedDeltaTime(float step) {
    // Zero or negative steps are ignored and the old step stays.
    if (step > 0) C().fixedDelta = step;
}
float Time::TimeSinceStart() { return static_cast<float>(C().inPhysics ? C().fixedTime : C().time); }
float Time::UnscaledTime() { return static_cast<float>(C().unscaledTime); }
double Time::RealtimeSinceStartup() { return C().realtime; }
int64_t Time::FrameCount() { return C().frameCount; }
float Time::TimeScale() { return C().timeScale; }
// A negative scale becomes 0, so scaled time can stop but is not asked to run backwards.
void Time::TimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
float Time::MaximumDeltaTime() { return C().maximumDelta; }
void Time::MaximumDeltaTime(float value) {
    if (value > 0) C().maximumDelta = value;
}
bool Time::InPhysicsStep() { return C().inPhysics; }
int64_t Time::PhysicsStepCount() { return C().physicsSteps; }

}  // namespace engine

/*
 * Writes the engine-wide time scale and remembers one value, so that a pause can stop time and the
 * earlier scale can be put back.
 */
#include "game/Common/Utility/TimeScaleManager.h"

#include "engine/core/Time.h"

namespace Project::Common {

void TimeScaleManager::SetTimeScale(float value) {
    _time = value;
    engine::Time::TimeScale(value);
}

void TimeScaleManager::Pause() {
    _time = engine::Time::TimeScale();
    engine::Time::TimeScale(0.f);
}

void TimeScaleManager::UnPause() { engine::Time::TimeScale(_time); }

void TimeScaleManager::Reset() {
    _time = 1.f;
    engine::Time::TimeScale(1.f);
}

}  // namespace Project::Common

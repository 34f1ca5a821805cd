#pragma once

namespace Project::Common {

/// Sets the engine's time scale and keeps the one to restore after a pause.
class TimeScaleManager {
public:
    void SetTimeScale(float value);
    /// Keeps the current scale and stops time.
    void Pause();
    /// Restores the kept scale.
    void UnPause();
    void Reset();

    // Dialogs keep and restore the scale through this directly.
    float _time = 1.f;
};

}  // namespace Project::Common

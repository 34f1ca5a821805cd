#pragma once

#include <chrono>

namespace engine {

/// Keeps a loop at a frame rate: ask before each frame how long to wait. A loop that falls more than a frame
/// behind starts counting again instead of rushing to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// The wait before the frame starting at `now`; zero for the first frame and for fps of 0 or less.
    Clock::duration Delay(Clock::time_point now, int fps);
    /// Sleeps for Delay(now, fps).
    void Wait(int fps);

private:
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace engine

/*
 * Paces a loop on a steady-clock schedule whose due times lie one period apart, so small early or
 * late arrivals do not shift later frames.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::Clock::duration FramePacer::Delay(Clock::time_point now, int fps) {
    if (fps <= 0) {
        started_ = false;
        return Clock::duration::zero();
    }
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (!started_) {
        started_ = true;
        next_ = now + period;
        return Clock::duration::zero();
    }
    // At 50 fps, 25 ms late restarts from now; 15 ms late keeps the schedule.
    if (now - next_ > period) next_ = now;
    auto delay = next_ > now ? next_ - now : Clock::duration::zero();
    next_ += period;
    return delay;
}

void FramePacer::Wait(int fps) {
    auto delay = Delay(Clock::now(), fps);
    if (delay > Clock::duration::zero()) std::this_thread::sleep_for(delay);
}

}  // namespace engine

#pragma once

namespace engine {

/// The phase of the frame where a waiting task or routine resumes.
enum class LoopTiming {
    Update,       // after behaviours' Update
    PhysicsStep,  // each physics step, after behaviours' PhysicsStep
    LateUpdate,   // after behaviours' LateUpdate
    EndOfFrame,   // after rendering
};

/// Which clock a seconds-wait counts.
enum class DelayClock {
    Scaled,    // game time (the physics clock at LoopTiming::PhysicsStep)
    Unscaled,  // frame time without the time scale (capped like the frame delta)
    Realtime,  // time since start-up, uncapped
};

}  // namespace engine

#pragma once

namespace engine {

/// Where in the frame a tween advances.
enum class UpdatePhase {
    Normal,   // after behaviours' Update
    Late,     // after behaviours' LateUpdate
    Physics,  // each physics step, by the step
};

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop runs backwards
};

/// How a rotation given as Euler angles is reached.
enum class RotateMode {
    Fast,           // each axis turns the shorter way (at most 180 degrees)
    FastBeyond360,  // each axis turns by the full difference of the angles
};

}  // namespace engine

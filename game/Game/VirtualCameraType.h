#pragma once

namespace Project::Game {

/// The camera views; the value indexes the camera rig's virtual cameras.
enum class VirtualCameraType { Default = 0, Goal = 1 };

}  // namespace Project::Game

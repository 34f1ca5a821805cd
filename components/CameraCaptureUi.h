#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

/// A world-space element that keeps facing the game's main camera each frame, its yaw turned half round from the
/// camera's so that its front reads the right way.
class CameraCaptureUi : public engine::Behaviour {
    ENGINE_TYPE_NAME("CameraCaptureUi")

public:
    /// Does nothing while no game (or no main camera) is loaded.
    void Update() override;
};

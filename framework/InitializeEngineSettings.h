#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

/// Start-up hook that creates the persistent root object and sets the engine-wide frame rate and touch mode.
/// Never placed in a scene: the engine runs Initialize once per process, before the first scene loads.
class InitializeEngineSettings : public engine::Behaviour {
    ENGINE_TYPE_NAME("InitializeEngineSettings")

public:
    static constexpr const char* PersistentRootAddress = "DontDestroyObject";
    static constexpr int TargetFrameRate = 60;

    /// Loads, waits for and instantiates the persistent root, keeps it across scene loads, then sets 60 fps and
    /// single touch. When the root cannot be loaded the error is logged and nothing else is changed.
    static void Initialize();
};

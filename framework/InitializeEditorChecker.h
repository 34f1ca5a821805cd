#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

/// Start-up hook kept for the editor's checks; it has nothing to do in a player build.
class InitializeEditorChecker : public engine::Behaviour {
    ENGINE_TYPE_NAME("InitializeEditorChecker")

public:
    static void Initialize();
};

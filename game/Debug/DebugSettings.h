#pragma once

#include "engine/content/DataAsset.h"
#include "engine/core/TypeRegistry.h"

namespace Project::Game {

/// A data asset that debug builds may place in content; it carries no values.
class DebugSettings : public engine::DataAsset {
    ENGINE_TYPE_NAME("Project.Game.DebugSettings")
};

}  // namespace Project::Game

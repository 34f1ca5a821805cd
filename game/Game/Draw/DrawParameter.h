#pragma once

#include "engine/content/DataAsset.h"
#include "engine/core/TypeRegistry.h"

namespace Project::Game::Draw {

/// Drawing settings set in the editor.
class DrawParameter : public engine::DataAsset {
    ENGINE_TYPE_NAME("Project.Game.Draw.DrawParameter")

public:
    float VibrationInterval() const { return _vibrationInterval; }

    float _vibrationInterval = 0.0f;
};

}  // namespace Project::Game::Draw

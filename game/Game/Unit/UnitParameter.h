#pragma once

#include "engine/content/DataAsset.h"
#include "engine/core/TypeRegistry.h"

namespace Project::Game::Unit {

/// Values shared by every unit; the prisoner and police parameter assets derive from it.
class UnitParameter : public engine::DataAsset {
    ENGINE_TYPE_NAME("Project.Game.Unit.UnitParameter")

public:
    static constexpr float DefaultFoundRotateDuration = 1.0f;

    /// Seconds of the turn towards another unit.
    float FoundRotateDuration() const { return _foundRotateDuration; }

    float _foundRotateDuration = DefaultFoundRotateDuration;
};

}  // namespace Project::Game::Unit

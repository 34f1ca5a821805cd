#pragma once

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/Game/Unit/UnitAnimeType.h"

namespace Project::Game::Unit {

/// The animation front on a unit's visual model: maps an abstract animation to the prisoner's or the
/// officer's animator state and cross-fades to it.
class UnitModel : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.Unit.UnitModel")

public:
    /// Walk cycles start at a random point so that a group does not step in unison; this is the
    /// longest offset in seconds on each kind of model.
    static constexpr float PoliceMoveOffsetFactor = 1.4f;
    static constexpr float PlayerMoveOffsetFactor = 1.0f;

    void Initialize();
    /// The animator state name; std::out_of_range (naming the value) outside the enumeration.
    std::string_view GetAnimeName(UnitAnimeType animeType) const;
    void PlayAnime(UnitAnimeType animeType, float transitionDuration);
    void PlayAnimeImmediate(UnitAnimeType animeType);

    engine::Ptr<engine::Animator> _animator;
    bool _isPolice = false;
};

}  // namespace Project::Game::Unit

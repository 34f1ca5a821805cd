#pragma once

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "game/Game/GameEffect.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Project::Game {

/// Maps the game's effect events to effect templates and places them in the world.
class GameEffectManager : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.GameEffectManager")

public:
    /// The template of the effect; null when none is set.
    const engine::Template* GetTemplate(GameEffect effect) const;
    /// Places a new instance of the effect's template at position, turned by the Euler angles (degrees) and
    /// scaled uniformly; null when the effect has no template.
    engine::SceneObject* Play(GameEffect effect, const engine::Vector3& position, const engine::Vector3& angle,
                              float scale);

    engine::Ptr<engine::Template> _hitTemplate;
};

}  // namespace Project::Game

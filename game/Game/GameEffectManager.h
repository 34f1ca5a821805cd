#pragma once

#include <map>

#include "engine/content/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "framework/Utility/CommonEffectManager.h"
#include "game/Game/GameEffect.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Project::Game {

/// Maps the game's effect events to pooled effect templates.
class GameEffectManager : public MyLib::Utility::CommonEffectManager {
    ENGINE_TYPE_NAME("Project.Game.GameEffectManager")

public:
    /// The template of the effect; null when none is set.
    const engine::Template* GetTemplate(GameEffect effect);
    /// A pooled instance of the effect's template at position, turned by the Euler angles (degrees) and scaled
    /// uniformly, back in its pool once its particles or animation end; null when the effect has no template.
    engine::SceneObject* Play(GameEffect effect, const engine::Vector3& position, const engine::Vector3& angle,
                              float scale);

    engine::Ptr<engine::Template> _hitTemplate;

private:
    // Built on first use, so the templates set in the scene are in place.
    std::map<GameEffect, engine::Ptr<engine::Template>> _templateTable;
    bool _templateTableBuilt = false;
};

}  // namespace Project::Game

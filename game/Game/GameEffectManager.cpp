#include "game/Game/GameEffectManager.h"

#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Project::Game {
namespace {

const bool kRegistered = engine::TypeBuilder<GameEffectManager, engine::Behaviour>("Project.Game.GameEffectManager")
                             .Field("_hitTemplate", &GameEffectManager::_hitTemplate)
                             .Done();

}  // namespace

const engine::Template* GameEffectManager::GetTemplate(GameEffect effect) const {
    switch (effect) {
        case GameEffect::Hit:
            return _hitTemplate.Get();
    }
    return nullptr;
}

engine::SceneObject* GameEffectManager::Play(GameEffect effect, const engine::Vector3& position,
                                             const engine::Vector3& angle, float scale) {
    const engine::Template* effectTemplate = GetTemplate(effect);
    if (!effectTemplate) return nullptr;
    engine::SceneObject* instance = engine::Instantiate(effectTemplate, position, engine::Quaternion::Euler(angle));
    if (instance) instance->GetTransform().LocalScale(engine::Vector3(scale, scale, scale));
    return instance;
}

}  // namespace Project::Game

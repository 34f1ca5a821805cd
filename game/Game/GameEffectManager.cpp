/*
 * Turns an effect event into a played effect: Play looks its template up in a table and passes it,
 * with the event's number, to the base class's PlayCore.
 */
#include "game/Game/GameEffectManager.h"

#include "engine/core/SceneObject.h"

namespace Project::Game {
namespace {

const bool kRegistered =
    engine::TypeBuilder<GameEffectManager, MyLib::Utility::CommonEffectManager>("Project.Game.GameEffectManager")
        .Field("_hitTemplate", &GameEffectManager::_hitTemplate)
        .Done();

}  // namespace

// The table is filled by the first call only, so a later change of _hitTemplate has no effect on
// lookups.
const engine::Template* GameEffectManager::GetTemplate(GameEffect effect) {
    if (!_templateTableBuilt) {
        _templateTable[GameEffect::Hit] = _hitTemplate;
        _templateTableBuilt = true;
    }
    auto it = _templateTable.find(effect);
    return it == _templateTable.end() ? nullptr : it->second.Get();
}

engine::SceneObject* GameEffectManager::Play(GameEffect effect, const engine::Vector3& position,
                                             const engine::Vector3& angle, float scale) {
    const engine::Template* effectTemplate = GetTemplate(effect);
    if (!effectTemplate) return nullptr;
    return PlayCore(effectTemplate, static_cast<int>(effect), position, angle, scale);
}

}  // namespace Project::Game

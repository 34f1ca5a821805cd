/*
 * Translates a UnitAnimeType into an animator state name and starts that state, blended or at
 * once. Both play methods go through GetAnimeName, where _isPolice chooses between the two sets of
 * names. Neither keeps a record of what is playing, so a repeated request is passed to the
 * animator again.
 */
#include "game/Game/Unit/UnitModel.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace Project::Game::Unit {
namespace {

const bool kRegistered = engine::TypeBuilder<UnitModel, engine::Behaviour>("Project.Game.Unit.UnitModel")
                             .Field("_animator", &UnitModel::_animator)
                             .Field("_isPolice", &UnitModel::_isPolice)
                             .Done();

// A value added to UnitAnimeType needs an entry here and a case in GetAnimeName, which throws for
// values it does not list.
const bool kAnimeTypeRegistered =
    engine::RegisterEnum<UnitAnimeType>("Project.Game.Unit.UnitAnimeType", {
                                                                               {"Idle", UnitAnimeType::Idle},
                                                                               {"Move", UnitAnimeType::Move},
                                                                               {"Success", UnitAnimeType::Success},
                                                                               {"Surprise", UnitAnimeType::Surprise},
                                                                               {"Found", UnitAnimeType::Found},
                                                                               {"Grab", UnitAnimeType::Grab},
                                                                               {"Hold", UnitAnimeType::Hold},
                                                                               {"Strike", UnitAnimeType::Strike},
                                                                               {"FallDown", UnitAnimeType::FallDown},
                                                                           });

}  // namespace

void UnitModel::Initialize() { PlayAnime(UnitAnimeType::Idle, 0.2f); }

// Only Idle and Move depend on _isPolice. The others have one name whatever the model, so Found
// gives "police_pointing" on a prisoner too. The names are string literals, so the returned view
// stays valid.
std::string_view UnitModel::GetAnimeName(UnitAnimeType animeType) const {
    switch (animeType) {
        case UnitAnimeType::Idle:
            return _isPolice ? "police_idle" : "Prisoner_idle";
        case UnitAnimeType::Move:
            return _isPolice ? "police_walk" : "Prisoner_run";
        case UnitAnimeType::Success:
            return "Prisoner_success";
        case UnitAnimeType::Surprise:
            return "Prisoner_surprise";
        case UnitAnimeType::Found:
            return "police_pointing";
        case UnitAnimeType::Grab:
            return "Prisoner_grab";
        case UnitAnimeType::Hold:
            return "police_hold";
        case UnitAnimeType::Strike:
            return "Prisoner_strike";
        case UnitAnimeType::FallDown:
            return "police_fallDown";
    }
    // Reached only by a number cast to the enumeration without a case above; for -1 the message
    // ends in "-1".
    throw std::out_of_range("UnitAnimeType has no animator state for the value " +
                            std::to_string(static_cast<int>(animeType)));
}

void UnitModel::PlayAnime(UnitAnimeType animeType, float transitionDuration) {
    // Looked up before the animator is checked, so that the warning can name the state. An
    // unlisted value therefore throws even on a model without an animator.
    const std::string_view name = GetAnimeName(animeType);
    engine::Animator* animator = _animator.Get();
    if (!animator) {
        engine::Log::Warning("UnitModel '" + (GetSceneObject() ? GetSceneObject()->Path() : std::string()) +
                             "': no animator to play " + std::string(name));
        return;
    }
    // Only Move starts at a random point. A draw of 0.5 gives an officer 0.5 * 1.4 = 0.7 seconds
    // and a prisoner 0.5 * 1.0 = 0.5; other animations start from 0.
    float offset = 0.0f;
    if (animeType == UnitAnimeType::Move) {
        offset = engine::Random::Range(0.0f, 1.0f) * (_isPolice ? PoliceMoveOffsetFactor : PlayerMoveOffsetFactor);
    }
    animator->CrossFadeInFixedTime(name, transitionDuration, 0, offset);
}

// Has no blend and no random offset, even for Move, and without an animator it does nothing and
// logs nothing.
void UnitModel::PlayAnimeImmediate(UnitAnimeType animeType) {
    const std::string_view name = GetAnimeName(animeType);
    if (engine::Animator* animator = _animator.Get()) animator->Play(name);
}

}  // namespace Project::Game::Unit

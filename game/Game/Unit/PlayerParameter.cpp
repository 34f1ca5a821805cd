/*
 * Registers the prisoners' parameter type and creates start markers from its template. The
 * template and then the current stage are checked before anything is instantiated, so a failure at
 * either leaves no object behind. The caller gets the marker's DrawStartPoint component, not its
 * root object.
 */
#include "game/Game/Unit/PlayerParameter.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/Game/Draw/DrawStartPoint.h"
#include "game/Game/GameManager.h"
#include "game/Game/Stage/StageManager.h"

namespace Project::Game::Unit {
namespace {

const bool kRegistered = engine::TypeBuilder<PlayerParameter, UnitParameter>("Project.Game.Unit.PlayerParameter")
                             .Field("_drawStartPointTemplate", &PlayerParameter::_drawStartPointTemplate)
                             .Field("_grabDistance", &PlayerParameter::_grabDistance)
                             .Done();

}  // namespace

Draw::DrawStartPoint* PlayerParameter::GenerateDrawStartPoint() const {
    const engine::Template* markerTemplate = _drawStartPointTemplate.Get();
    if (!markerTemplate) {
        engine::Log::Error("PlayerParameter '" + Name() + "': no start marker template is set");
        return nullptr;
    }
    GameManager* manager = GameManager::Instance();
    // The stage comes from the running game manager, so a marker can only be made once a stage is
    // set there.
    Stage::StageManager* stage = manager ? manager->Stage() : nullptr;
    if (!stage) {
        engine::Log::Error("PlayerParameter '" + Name() + "': no stage to place the start marker under");
        return nullptr;
    }
    engine::SceneObject* marker = engine::Instantiate(markerTemplate, stage->GetTransform());
    auto* point = marker ? marker->GetComponentInChildren<Draw::DrawStartPoint>(true) : nullptr;
    // Logged only when a marker was created without the component; a null marker is returned as
    // null with no message from here.
    if (marker && !point)
        engine::Log::Error("PlayerParameter '" + Name() + "': the start marker template has no DrawStartPoint");
    return point;
}

}  // namespace Project::Game::Unit

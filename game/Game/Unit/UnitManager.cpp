/*
 * Turns the input panel's press, drag and release into strokes and unit movement on the current
 * stage. Init has to run first: it hooks up the panel, initialises the drawing manager and the
 * units, and picks the boss that CheckFailed reads. A press the drawing manager accepts sets
 * _isTapping, and drags and releases are ignored while it is false. Apart from the boss no unit is
 * stored here; the lists are asked from the stage each time, so they follow whichever stage the
 * game holds.
 */
#include "game/Game/Unit/UnitManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/UI/InputPanel.h"
#include "game/Game/CameraController.h"
#include "game/Game/Draw/DrawManager.h"
#include "game/Game/Draw/DrawStartPoint.h"
#include "game/Game/GameManager.h"
#include "game/Game/Stage/StageManager.h"
#include "game/Game/UI/UiManager.h"
#include "game/Game/Unit/PlayerUnit.h"
#include "game/Game/Unit/RivalUnit.h"

namespace Project::Game::Unit {
namespace {

const bool kRegistered = engine::TypeBuilder<UnitManager, engine::Behaviour>("Project.Game.Unit.UnitManager")
                             .Field("_draw", &UnitManager::_draw)
                             .Field("_baseDrawStartPoint", &UnitManager::_baseDrawStartPoint)
                             .Done();

// Asks whether the game exists before fetching it. The helpers below pass a null on, so callers
// need one check at the end of the chain.
GameManager* Game() { return GameManager::ExistsInstance() ? GameManager::Instance() : nullptr; }

Stage::StageManager* CurrentStage() {
    GameManager* game = Game();
    return game ? game->Stage() : nullptr;
}

MyLib::UI::InputPanel* GameInputPanel() {
    GameManager* game = Game();
    UI::UiManager* ui = game ? game->Ui() : nullptr;
    return ui ? ui->InputPanel() : nullptr;
}

CameraController* Camera() {
    GameManager* game = Game();
    return game ? game->CameraController() : nullptr;
}

}  // namespace

std::vector<PlayerUnit*> UnitManager::PlayerUnits() const {
    Stage::StageManager* stage = CurrentStage();
    return stage ? stage->PlayerUnits() : std::vector<PlayerUnit*>{};
}

std::vector<RivalUnit*> UnitManager::RivalUnits() const {
    Stage::StageManager* stage = CurrentStage();
    return stage ? stage->RivalUnits() : std::vector<RivalUnit*>{};
}

void UnitManager::Init() {
    _isTapping = false;
    if (MyLib::UI::InputPanel* panel = GameInputPanel()) {
        // The panel may outlive this manager while the scene is torn down.
        engine::Ptr<UnitManager> self(this);
        panel->OnInputDown = [self](const engine::Vector2& p) {
            if (self) self->OnInputDown(p);
        };
        panel->OnInputDrag = [self](const engine::Vector2& p) {
            if (self) self->OnInputDrag(p);
        };
        panel->OnInputUp = [self](const engine::Vector2& p) {
            if (self) self->OnInputUp(p);
        };
    } else {
        engine::Log::Error("UnitManager '" + GetSceneObject()->Path() + "': the game has no input panel");
    }
    if (Draw::DrawManager* draw = _draw.Get()) {
        draw->Initialize();
    } else {
        engine::Log::Error("UnitManager '" + GetSceneObject()->Path() + "': no drawing manager is set");
    }
    // The goal callback checks this pointer too, so a goal reported after the manager is gone does
    // nothing.
    engine::Ptr<UnitManager> self(this);
    for (PlayerUnit* player : PlayerUnits()) {
        player->Initialize(_baseDrawStartPoint.Get(), [self](PlayerUnit& unit) {
            if (self) self->Goal(unit);
        });
    }
    for (RivalUnit* rival : RivalUnits()) rival->Initialize();
    // Cleared before the search, so that a stage without a boss does not keep the one found by an
    // earlier Init.
    _mainPlayerUnit.Reset();
    for (PlayerUnit* player : PlayerUnits()) {
        if (!player->IsMinion()) {
            _mainPlayerUnit.Reset(player);
            break;
        }
    }
    // Only logged: play goes on, but CheckFailed then stays false and a tap off the markers no
    // longer resets the level.
    if (!_mainPlayerUnit) engine::Log::Error("UnitManager '" + GetSceneObject()->Path() + "': the stage has no boss");
    if (CameraController* camera = Camera()) camera->SetVirtualCamera(VirtualCameraType::Default, -1.0f);
}

void UnitManager::UpdateMain() {
    if (MyLib::UI::InputPanel* panel = GameInputPanel()) panel->UpdateTouch();
}

void UnitManager::UpdatePhysics() {
    for (PlayerUnit* player : PlayerUnits()) player->UpdatePhysics();
    for (RivalUnit* rival : RivalUnits()) rival->UpdatePhysics();
}

void UnitManager::OnInputDown(const engine::Vector2& screenPoint) {
    // A second press during a stroke is dropped; otherwise it could reset the units under the line
    // being drawn.
    if (_isTapping) return;
    Draw::DrawManager* draw = _draw.Get();
    if (!draw) return;
    if (draw->CheckTouchDrawUnit(screenPoint)) {
        // The reset comes before StartDraw, so the stroke opens on a stage that is already back in
        // place. Reset leaves _isTapping alone.
        Reset();
        _isTapping = true;
        draw->StartDraw(screenPoint);
    } else if (CheckFailed()) {
        // CheckFailed is true only with a boss, so the pointer passed here is not null.
        draw->ClearLine(_mainPlayerUnit.Get());
        Reset();
    }
}

void UnitManager::OnInputDrag(const engine::Vector2& screenPoint) {
    if (!_isTapping) return;
    if (Draw::DrawManager* draw = _draw.Get()) draw->Drawing(screenPoint);
}

void UnitManager::OnInputUp(const engine::Vector2& screenPoint) {
    if (!_isTapping) return;
    // Cleared before anything else, so the next press is accepted even with no drawing manager,
    // and IsTapping() is already false when the units start.
    _isTapping = false;
    if (Draw::DrawManager* draw = _draw.Get()) draw->EndDraw(screenPoint);
    for (PlayerUnit* player : PlayerUnits()) player->StartMove();
    for (RivalUnit* rival : RivalUnits()) rival->StartMove();
}

void UnitManager::Reset() {
    bool atGoal = false;
    for (PlayerUnit* player : PlayerUnits()) {
        // Read before the unit's own Reset puts it back at its start. One prisoner at the goal is
        // enough: with states Move and Goal, atGoal ends up true.
        atGoal = atGoal || player->State() == UnitState::Goal;
        player->Reset();
    }
    for (RivalUnit* rival : RivalUnits()) rival->Reset();
    if (Stage::StageManager* stage = CurrentStage()) stage->Reset();
    // A goal reached while the level waited for the SDK is undone with the stage, so that the level plays on
    // rather than ending with the boss back at its start.
    if (GameManager* game = Game()) game->ForgetKeptGoal();
    // The rest undoes what Goal() did to the lines and the camera, so it is skipped when no
    // prisoner had arrived.
    if (!atGoal) return;
    if (Draw::DrawManager* draw = _draw.Get()) draw->ShowLines();
    if (CameraController* camera = Camera()) camera->SetVirtualCamera(VirtualCameraType::Default, -1.0f);
}

// Which unit arrived makes no difference here. The hidden lines and the goal view last until a
// Reset that finds a prisoner in the Goal state.
void UnitManager::Goal(PlayerUnit& /*goalUnit*/) {
    if (Draw::DrawManager* draw = _draw.Get()) draw->HideLines();
    if (CameraController* camera = Camera()) camera->SetVirtualCamera(VirtualCameraType::Goal, GoalCameraDuration);
    if (GameManager* game = Game()) game->GameOver();
}

bool UnitManager::CheckFailed() const {
    const PlayerUnit* boss = _mainPlayerUnit.Get();
    return boss && (boss->State() == UnitState::Found || boss->IsMoveEnd());
}

}  // namespace Project::Game::Unit

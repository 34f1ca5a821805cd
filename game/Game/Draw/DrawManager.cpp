/*
 * Runs a stroke as a small state machine over _isDrawing, _drawingUnit and _drawingLine.
 * CheckTouchDrawUnit picks the prisoner, StartDraw finds or creates its line, Drawing adds points,
 * and CompleteDraw, reached from a wall or from EndDraw, hands the path over. Once the stroke is
 * closed, Drawing and EndDraw return early, so a release after a wall hit does not hand the path
 * over twice.
 */
#include "game/Game/Draw/DrawManager.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/Common/CommonDefine.h"
#include "game/Game/CameraController.h"
#include "game/Game/Draw/DrawLine.h"
#include "game/Game/Draw/DrawStartPoint.h"
#include "game/Game/GameManager.h"
#include "game/Game/Unit/PlayerUnit.h"

namespace Project::Game::Draw {

namespace {

using Common::CommonDefine;
using Common::Layer;

const bool kRegistered = engine::TypeBuilder<DrawManager, engine::Behaviour>("Project.Game.Draw.DrawManager")
                             .Field("_drawLineTemplate", &DrawManager::_drawLineTemplate)
                             .Done();

uint32_t MaskOf(Layer layer) { return static_cast<uint32_t>(CommonDefine::GetLayerMask({layer})); }

}  // namespace

void DrawManager::Initialize() { _isDrawing = false; }

std::optional<engine::RaycastHit> DrawManager::Raycast(const engine::Vector2& screenPoint, uint32_t layerMask) const {
    // The camera is looked up on each call. A missing link at any step counts as no hit, so
    // callers need only one test.
    GameManager* game = GameManager::Instance();
    CameraController* rig = game ? game->CameraController() : nullptr;
    engine::Camera* camera = rig ? rig->MainCamera() : nullptr;
    if (!camera) return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    return engine::Physics::Raycast(ray, engine::Mathf::Infinity, layerMask);
}

bool DrawManager::CheckTouchDrawUnit(const engine::Vector2& screenPoint) {
    if (_isDrawing) return false;
    // The mask lets the ray meet only the marker layer, so objects on other layers in front of a
    // marker do not block the press.
    auto hit = Raycast(screenPoint, MaskOf(Layer::DrawStartPoint));
    if (!hit || !hit->collider) return false;
    auto* marker = hit->collider->GetSceneObject()->GetComponent<DrawStartPoint>();
    _drawingUnit.Reset(marker ? marker->Unit.Get() : nullptr);
    return static_cast<bool>(_drawingUnit);
}

DrawLine* DrawManager::GetLine(const Unit::PlayerUnit* unit) const {
    if (!unit) return nullptr;
    // Entries are compared by address. A null result is what makes StartDraw build a new line.
    for (const auto& [owner, line] : _drawLines) {
        if (owner.Get() == unit) return line.Get();
    }
    return nullptr;
}

bool DrawManager::StartDraw(const engine::Vector2& /*screenPoint*/) {
    Unit::PlayerUnit* unit = _drawingUnit.Get();
    if (!unit) return false;
    DrawLine* line = GetLine(unit);
    if (!line && !_drawLineTemplate) {
        // Checked before the marker hides, so a broken set-up leaves the prisoner as it was.
        engine::Log::Error("DrawManager '" + GetSceneObject()->Path() + "': no line template is set");
        return false;
    }
    unit->StartDraw();
    if (!line) {
        engine::SceneObject* made = engine::Instantiate(_drawLineTemplate.Get(), GetTransform());
        line = made ? made->GetComponent<DrawLine>() : nullptr;
        if (!line) {
            engine::Log::Error("DrawManager '" + GetSceneObject()->Path() + "': the line template has no DrawLine");
            if (made) engine::Destroy(made);
            return false;
        }
        // Initialize runs once, right after creation; a reused line goes through Clear alone.
        line->Initialize();
        _drawLines.emplace_back(engine::Ptr<Unit::PlayerUnit>(unit), engine::Ptr<DrawLine>(line));
    }
    _drawingLine.Reset(line);
    // Clearing first drops the previous stroke. The new one then begins where the prisoner stands,
    // not under the finger.
    line->Clear();
    line->AddPosition(unit->GetTransform()->Position());
    _isDrawing = true;
    return true;
}

void DrawManager::Drawing(const engine::Vector2& screenPoint) {
    DrawLine* line = _drawingLine.Get();
    if (!_isDrawing || !line) return;
    auto hit = Raycast(screenPoint, MaskOf(Layer::DrawArea));
    if (!hit) return;
    const engine::Vector3 point = hit->point;
    // Distance is measured from the last stored point, so slow drags add up: 0.04 away is ignored,
    // 0.11 away is taken.
    if (line->PathManager().GetDistanceFromLastPosition(point) < DrawUpdateDistance) return;
    // The sphere of radius 0.1 sits 0.2 above the point, which leaves 0.1 between it and flat
    // ground. The test comes before the point is added, so a path stopped by a wall ends at the
    // last clear point.
    if (engine::Physics::CheckSphere(point + engine::Vector3(0.0f, WallCheckHeight, 0.0f), WallCheckRadius,
                                     MaskOf(Layer::Default))) {
        CompleteDraw();
        return;
    }
    line->AddPosition(point);
}

void DrawManager::EndDraw(const engine::Vector2& screenPoint) {
    DrawLine* line = _drawingLine.Get();
    if (!_isDrawing || !line) return;
    // The release point skips the minimum spacing. A release outside the drawing area still
    // completes the stroke with the points it has.
    if (auto hit = Raycast(screenPoint, MaskOf(Layer::DrawArea))) line->AddPosition(hit->point);
    CompleteDraw();
}

void DrawManager::CompleteDraw() {
    Unit::PlayerUnit* unit = _drawingUnit.Get();
    DrawLine* line = _drawingLine.Get();
    // The prisoner receives the address of the line's own path, not a copy. The stroke closes even
    // when the prisoner or the line is gone.
    if (unit && line) unit->EndDraw(&line->PathManager());
    _isDrawing = false;
}

void DrawManager::HideLines() {
    // Only the objects are switched off; paths and splines stay, so ShowLines can bring the same
    // roads back.
    for (const auto& [owner, line] : _drawLines) {
        if (line) line->GetSceneObject()->SetActive(false);
    }
}

void DrawManager::ShowLines() {
    for (const auto& [owner, line] : _drawLines) {
        if (line) line->GetSceneObject()->SetActive(true);
    }
}

void DrawManager::ClearLine(Unit::PlayerUnit* unit) {
    if (DrawLine* line = GetLine(unit)) line->Clear();
}

}  // namespace Project::Game::Draw

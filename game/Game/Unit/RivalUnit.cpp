/*
 * Runs an officer's patrol, its sight search and its reactions. Initialize samples the spline
 * route into a path that the base class walks, and a physics step moves the officer before it
 * searches. A sighting works both ways: the officer enters Found facing the first prisoner seen,
 * and the prisoners seen are told of the officer. Searching needs the Idle or Move state, so a
 * sighting also ends the search until the state changes.
 */
#include "game/Game/Unit/RivalUnit.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "game/Common/CommonDefine.h"
#include "game/Game/GameManager.h"
#include "game/Game/Stage/StageManager.h"
#include "game/Game/Unit/PlayerUnit.h"

namespace Project::Game::Unit {

using engine::Vector3;

namespace {

const bool kRegistered = engine::TypeBuilder<RivalUnit, UnitBase>("Project.Game.Unit.RivalUnit")
                             .Field("_spline", &RivalUnit::_spline)
                             .Field("_exclamationIcon", &RivalUnit::_exclamationIcon)
                             .Field("_viewArea", &RivalUnit::_viewArea)
                             .Field("_type", &RivalUnit::_type)
                             .Done();

const bool kTypeRegistered = engine::RegisterEnum<EnemyUnitType>(
    "Project.Game.Unit.EnemyUnitType",
    {{"Idle", EnemyUnitType::Idle}, {"Move", EnemyUnitType::Move}, {"Swing", EnemyUnitType::Swing}});

constexpr float kTransition = 0.2f;

// Used for both sides: an officer outside these two states does not search, and a prisoner outside
// them is not noticed.
bool CanBeSeen(const UnitBase& unit) { return unit.State() == UnitState::Idle || unit.State() == UnitState::Move; }

Stage::StageManager* CurrentStage() {
    if (!GameManager::ExistsInstance()) return nullptr;
    return GameManager::Instance()->Stage();
}

}  // namespace

RivalUnit::RivalUnit() = default;
RivalUnit::~RivalUnit() = default;

void RivalUnit::Initialize() {
    IsPolice(true);
    SetExclamationShown(false);
    UnitBase::Initialize();
    if (SplinePath* spline = _spline.Get()) {
        // The route stays where it was placed while the officer walks it.
        if (Stage::StageManager* stage = CurrentStage()) {
            spline->GetTransform()->SetParent(stage->GetTransform(), true);
        } else {
            engine::Log::Warning("RivalUnit '" + GetSceneObject()->Path() +
                                 "': no stage to hold its route; the route stays under the officer");
        }
        // UnitBase::Initialize must have recorded InitialPosition by now, as it becomes the only
        // point when the spline yields none. route_ owns the path while the base keeps a raw
        // pointer, so replace both together.
        route_ = spline->GeneratePath(InitialPosition());
        SetPath(route_.get());
    }
    // A virtual call: for a swinging officer it runs RivalUnitSwing::Reset before that class's own
    // Initialize continues.
    Reset();
}

void RivalUnit::UpdatePhysics() {
    UpdatePhysicsCommon();
    Search();
}

void RivalUnit::Reset() {
    UnitBase::Reset();
    SetViewAreaShown(true);
    SetExclamationShown(false);
}

void RivalUnit::Search() {
    Project::Game::Unit::ViewArea* viewArea = _viewArea.Get();
    if (!viewArea || !viewArea->GetSceneObject()->ActiveInHierarchy()) return;
    // Comes before the state check, so the sector is refreshed even while the officer is not
    // searching.
    viewArea->UpdateMesh();
    if (!CanBeSeen(*this)) return;
    Stage::StageManager* stage = CurrentStage();
    if (!stage) return;

    // Sightings are gathered before any reaction, so two prisoners in view in the same step are
    // both caught.
    seen_.clear();
    for (auto& entry : stage->PlayerUnits()) {
        PlayerUnit* unit = &*entry;
        if (unit && CanSee(*unit)) seen_.push_back(unit);
    }
    if (seen_.empty()) return;
    // Reactions may change the list's units; keep handles so a destroyed one is skipped.
    std::vector<engine::Ptr<PlayerUnit>> seen(seen_.begin(), seen_.end());
    // The first in the stage's order, not the nearest, decides where the officer turns.
    Found(*seen.front());
    for (auto& unit : seen) {
        if (unit) unit->Found(*this);
    }
}

bool RivalUnit::CanSee(const PlayerUnit& unit) const {
    const Project::Game::Unit::ViewArea* viewArea = _viewArea.Get();
    if (!viewArea || !CanBeSeen(unit)) return false;
    const Vector3 p = GetTransform()->Position();
    const Vector3 u = unit.GetTransform()->Position();
    // The collider radius lets a prisoner's edge count: with a view radius of 5 and a collider of
    // 0.5, it is seen up to a centre distance of 5.5.
    if (Vector3::Distance(u, p) - unit.ColliderRadius() > viewArea->Radius()) return false;
    const Vector3 offset(u.x - p.x, 0.0f, u.z - p.z);
    // Angle is the full opening, so 90 allows 45 degrees to either side. This test uses the
    // prisoner's centre on the ground plane.
    if (Vector3::Angle(GetTransform()->Forward(), offset) > viewArea->Angle() / 2.0f) return false;
    const float length = offset.Magnitude();
    if (length <= 0.0f) return true;
    // The offset has no height, so the ray runs level at the view area's height and walls lower
    // than that do not block sight.
    const Vector3 eye(p.x, viewArea->GetTransform()->Position().y, p.z);
    const auto wallMask =
        static_cast<uint32_t>(Project::Common::CommonDefine::GetLayerMask({Project::Common::Layer::Default}));
    return !engine::Physics::Raycast(eye, offset, length, wallMask).has_value();
}

void RivalUnit::Goal() {
    UnitBase::Goal();
    if (SplinePath* spline = _spline.Get()) spline->Hide();
}

void RivalUnit::Found(UnitBase& unit) {
    UnitBase::Found(unit);
    PlayAnime(UnitAnimeType::Found, kTransition);
    SetExclamationShown(true);
    LookAt(unit);
}

void RivalUnit::Grab(UnitBase& unit) {
    UnitBase::Grab(unit);
    // An inactive view area also stops Search at its first check.
    SetViewAreaShown(false);
    SetExclamationShown(false);
    PlayAnime(UnitAnimeType::Hold, kTransition);
    // Held from behind: face straight away from the one who holds.
    engine::Transform* transform = GetTransform();
    const Vector3 p = transform->Position();
    const Vector3 u = unit.GetTransform()->Position();
    const Vector3 away(p.x - u.x, 0.0f, p.z - u.z);
    // Mirrors the holder's position: an officer at x 2 held from x 1 looks towards x 3. Using its
    // own height keeps the turn level, and a zero offset keeps the facing.
    if (away.SqrMagnitude() > 0.0f) transform->LookAt(Vector3(p.x + away.x, p.y, p.z + away.z));
}

void RivalUnit::Strike(UnitBase& unit) {
    UnitBase::Strike(unit);
    SetViewAreaShown(false);
    SetExclamationShown(false);
    PlayAnime(UnitAnimeType::FallDown, kTransition);
}

void RivalUnit::SetViewAreaShown(bool shown) {
    if (Project::Game::Unit::ViewArea* viewArea = _viewArea.Get()) viewArea->GetSceneObject()->SetActive(shown);
}

void RivalUnit::SetExclamationShown(bool shown) {
    if (engine::SceneObject* icon = _exclamationIcon.Get()) icon->SetActive(shown);
}

}  // namespace Project::Game::Unit

/*
 * Runs a prisoner's reactions during a level: meeting other units, picking up items, reaching the
 * goal. Initialize prepares the start marker and strike timer and ends in Reset, which also
 * restores the unit for another try. Contacts and triggers choose between Strike, Grab, Found and
 * Goal, and these continue over time through tweens and the strike timer. Their callbacks hold
 * checked pointers, since a unit may be destroyed before they run. The role depends on the stage
 * as well as on _type, so it is asked for anew each time.
 */
#include "game/Game/Unit/PlayerUnit.h"

#include <string>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "foundation/Utility/Timer/SimpleTimer.h"
#include "game/Common/CommonDefine.h"
#include "game/Game/CameraController.h"
#include "game/Game/Draw/DrawStartPoint.h"
#include "game/Game/GameEffectManager.h"
#include "game/Game/GameManager.h"
#include "game/Game/Item/ItemBase.h"
#include "game/Game/Stage/StageManager.h"

namespace Project::Game::Unit {

using engine::Quaternion;
using engine::Vector3;
using Project::Common::CommonDefine;
using Project::Common::Layer;

namespace {

const bool kRegistered = engine::TypeBuilder<PlayerUnit, UnitBase>("Project.Game.Unit.PlayerUnit")
                             .Field("_type", &PlayerUnit::_type)
                             .Field("_terribleIcon", &PlayerUnit::_terribleIcon)
                             .Field("_bossIcon", &PlayerUnit::_bossIcon)
                             .Field("_itemIronPipe", &PlayerUnit::_itemIronPipe)
                             .Done();

const bool kTypeRegistered = engine::RegisterEnum<PlayerUnitType>(
    "Project.Game.Unit.PlayerUnitType", {{"Boss", PlayerUnitType::Boss}, {"Minion", PlayerUnitType::Minion}});

constexpr float kTransition = 0.2f;
// Below this the direction between two units is taken as none.
constexpr float kSameSpot = 0.00001f;

Stage::StageManager* CurrentStage() {
    if (!GameManager::ExistsInstance()) return nullptr;
    return GameManager::Instance()->Stage();
}

bool IsMultiPlayerStage() {
    Stage::StageManager* stage = CurrentStage();
    return stage && stage->IsMultiPlayer();
}

void SetShown(const engine::Ptr<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

/// The unit vector from `from` to `to`; zero when they are on the same spot.
Vector3 DirectionBetween(const Vector3& from, const Vector3& to) {
    // The threshold avoids normalising a vector of almost no length; callers must cope with a zero
    // direction.
    const Vector3 d = to - from;
    return d.Magnitude() > kSameSpot ? d.Normalized() : Vector3::Zero();
}

bool CanReact(const UnitBase& unit) { return unit.State() == UnitState::Idle || unit.State() == UnitState::Move; }

// A speed of zero or less gives time 0 instead of a division by zero. Distance 6 at speed 3 gives
// 2.
float TravelTime(float distance, float speed) { return speed > 0.0f ? distance / speed : 0.0f; }

}  // namespace

PlayerUnit::PlayerUnit() = default;
// Defined here, where SimpleTimer is a complete type, as destroying the timer's unique_ptr
// requires.
PlayerUnit::~PlayerUnit() = default;

// In a stage with a single prisoner, a unit typed Minion does not count as one, so it can reach
// the goal and be found like a boss.
bool PlayerUnit::IsMinion() const { return _type == PlayerUnitType::Minion && IsMultiPlayerStage(); }

bool PlayerUnit::IsBossIcon() const { return _type == PlayerUnitType::Boss && _bossIcon && IsMultiPlayerStage(); }

// The pipe object's active flag is the only record of holding a pipe; SetItemIronPipe and Reset
// change it.
bool PlayerUnit::HasIronPipe() const {
    const engine::SceneObject* pipe = _itemIronPipe.Get();
    return pipe && pipe->ActiveSelf();
}

void PlayerUnit::Initialize(Draw::DrawStartPoint* baseDrawStartPoint, GoalCallback onGoal) {
    UnitBase::Initialize();
    _onGoal = std::move(onGoal);
    // Null when the parameter is of another type. The unit then gets no new marker, and Grab falls
    // back to the default distance.
    _playerParameter = _parameter.As<PlayerParameter>();
    if (!_playerParameter) {
        engine::Log::Error("PlayerUnit '" + GetSceneObject()->Path() + "': its parameter is not a PlayerParameter");
    } else if (!_drawStartPoint) {
        // Generated only while there is none, so a repeated Initialize reuses the marker.
        _drawStartPoint.Reset(_playerParameter->GenerateDrawStartPoint());
    }
    if (Draw::DrawStartPoint* marker = _drawStartPoint.Get()) marker->Initialize(baseDrawStartPoint, this);
    _strikeTimer = std::make_unique<MyLib::Utility::SimpleTimer>(*GetSceneObject(), engine::LoopTiming::PhysicsStep);
    Reset();
}

void PlayerUnit::Reset() {
    // The goal hid the marker; back at the start it is drawn from again.
    if (State() == UnitState::Goal) {
        if (Draw::DrawStartPoint* marker = _drawStartPoint.Get()) marker->SetActive(true);
    }
    UnitBase::Reset();
    SetShown(_terribleIcon, false);
    SetShown(_bossIcon, IsBossIcon());
    SetShown(_itemIronPipe, false);
    // A strike still being timed would otherwise finish later and put the freshly reset unit into
    // Move.
    if (_strikeTimer) _strikeTimer->ClearTimer();
}

void PlayerUnit::StartDraw() {
    if (Draw::DrawStartPoint* marker = _drawStartPoint.Get()) marker->StartDraw();
}

void PlayerUnit::EndDraw(PathManager* pathManager) {
    SetPath(pathManager);
    if (Draw::DrawStartPoint* marker = _drawStartPoint.Get()) marker->EndDraw();
}

void PlayerUnit::SetItemIronPipe(bool value) { SetShown(_itemIronPipe, value); }

void PlayerUnit::OnContactEnter(const engine::Contact& contact) {
    engine::Collider* other = contact.collider;
    if (!other || !other->GetSceneObject()) return;
    if (other->GetSceneObject()->Layer() != CommonDefine::GetLayerIndex(Layer::Unit)) return;
    UnitBase* unit = other->GetComponentInParent<UnitBase>(true);
    // The layer test comes first as a cheap filter; the collider may sit on a child, so the unit
    // is looked up through its parents. The other unit is passed over unless it is in Idle or
    // Move.
    if (!unit || unit == this || !CanReact(*unit)) return;
    // The order sets priority: meeting another prisoner only ends this unit's move, and a pipe
    // outranks the role, so a minion holding one strikes instead of grabbing.
    if (!unit->IsPolice()) {
        EndMove();
    } else if (HasIronPipe()) {
        Strike(*unit);
    } else if (IsMinion()) {
        Grab(*unit);
    } else {
        Found(*unit);
        // Both sides are told at once here, whereas Strike and Grab tell the officer later, at the
        // hit or on arrival.
        unit->Found(*this);
    }
}

void PlayerUnit::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject* object = other.GetSceneObject();
    if (!object) return;
    if (object->Layer() == CommonDefine::GetLayerIndex(Layer::Item)) {
        auto* item = other.GetComponentInParent<Item::ItemBase>(true);
        // An item already taken is ignored, so entering its trigger again does not collect it
        // twice.
        if (item && !item->IsGet()) {
            item->OnGetItem();
            if (item->Type() == Item::ItemType::IronPipe) SetItemIronPipe(true);
        }
        return;
    }
    // Minions pass through the goal without effect; the win belongs to the other prisoners.
    if (!IsMinion() && object->Layer() == CommonDefine::GetLayerIndex(Layer::GoalPoint)) Goal();
}

void PlayerUnit::Goal() {
    // Comes before the role check, so a direct call on a minion still hides its marker.
    if (Draw::DrawStartPoint* marker = _drawStartPoint.Get()) marker->SetActive(false);
    if (IsMinion()) return;
    // The goal trigger may be entered again before the collider is off; the win happens once.
    if (State() == UnitState::Goal) return;
    // Set before the walk and the callback, so that a further trigger stops at the check above.
    State(UnitState::Goal);
    engine::Transform* transform = GetTransform();
    transform->Rotation(Quaternion::LookRotation(Vector3::Forward()));
    // With the collider off and the body kinematic, contacts and forces do not disturb the tweened
    // walk to the goal.
    SetColliderEnabled(false);
    if (engine::Rigidbody* body = MyRigidbody()) body->IsKinematic(true);
    SetShown(_bossIcon, false);
    SetCameraTarget();

    Stage::StageManager* stage = CurrentStage();
    if (stage) {
        // The pose is read once, before _onGoal runs, so the walk keeps its target whatever the
        // callback does to the stage.
        const Vector3 goalPosition = stage->GoalPosition();
        const Quaternion goalRotation = stage->GoalRotation();
        // The distance is measured from the body when there is one, as its position can differ
        // from the transform's between physics steps.
        const Vector3 from = MyRigidbody() ? MyRigidbody()->Position() : transform->Position();
        engine::Ptr<PlayerUnit> self(this);
        engine::Tween::Move(*transform, goalPosition, TravelTime(Vector3::Distance(from, goalPosition), MoveSpeed()))
            .SetEase(engine::Ease::Linear)
            .SetLink(*GetSceneObject())
            .OnUpdate([self] {
                if (self) self->SetCameraTarget();
            })
            .OnComplete([self, goalRotation] {
                if (!self) return;
                self->GetTransform()->Rotation(goalRotation);
                self->PlayAnime(UnitAnimeType::Success, kTransition);
            });
    } else {
        engine::Log::Error("PlayerUnit '" + GetSceneObject()->Path() + "' reached a goal with no stage to walk to");
    }
    // Called as the walk begins, not when it ends, and also when there is no stage to walk in.
    if (_onGoal) _onGoal(*this);
}

void PlayerUnit::SetCameraTarget() {
    if (!GameManager::ExistsInstance()) return;
    if (CameraController* camera = GameManager::Instance()->CameraController()) {
        camera->SetTargetPosition(GetTransform()->Position());
    }
}

void PlayerUnit::Found(UnitBase& unit) {
    UnitBase::Found(unit);
    PlayAnime(UnitAnimeType::Surprise, kTransition);
    const bool minion = IsMinion();
    SetShown(_terribleIcon, !minion);
    SetShown(_bossIcon, false);
    // OnContactEnter already sends a minion to Grab; this branch does the same when another caller
    // finds it.
    if (minion) {
        Grab(unit);
    } else {
        LookAt(unit);
    }
}

void PlayerUnit::Grab(UnitBase& unit) {
    UnitBase::Grab(unit);
    PlayAnime(UnitAnimeType::Move, kTransition);
    engine::Transform* transform = GetTransform();
    const Vector3 officer = unit.GetTransform()->Position();
    transform->LookAt(officer);
    const float grabDistance =
        _playerParameter ? _playerParameter->GrabDistance() : PlayerParameter::DefaultGrabDistance;
    // The target lies on the line from the officer to this unit. With the officer at x = 0, this
    // unit at x = 3 and a distance of 1, it walks to x = 1; from x = 0.5 it would back off to 1.
    // On the same spot the direction is zero and the target is the officer's own position.
    const Vector3 target = officer + DirectionBetween(officer, transform->Position()) * grabDistance;
    engine::Ptr<PlayerUnit> self(this);
    engine::Ptr<UnitBase> held(&unit);
    engine::Tween::Move(*transform, target, TravelTime((target - transform->Position()).Magnitude(), MoveSpeed()))
        .SetEase(engine::Ease::Linear)
        .SetLink(*GetSceneObject())
        .OnComplete([self, held] {
            if (!self) return;
            self->PlayAnime(UnitAnimeType::Grab, kTransition);
            // The officer is told only on arrival, and skipped if destroyed meanwhile.
            if (held) held->Grab(*self);
        });
}

void PlayerUnit::Strike(UnitBase& unit) {
    UnitBase::Strike(unit);
    PlayAnime(UnitAnimeType::Strike, kTransition);
    // Covers a strike on a unit whose Initialize has not made the timer.
    if (!_strikeTimer) {
        _strikeTimer =
            std::make_unique<MyLib::Utility::SimpleTimer>(*GetSceneObject(), engine::LoopTiming::PhysicsStep);
    }
    engine::Ptr<PlayerUnit> self(this);
    engine::Ptr<UnitBase> target(&unit);
    // Shared because the callback runs repeatedly and its by-value captures are const; the flag it
    // points to can still be changed.
    auto hit = std::make_shared<bool>(false);
    _strikeTimer->StartTimer(
        StrikeDuration,
        [self, target, hit](MyLib::Utility::SimpleTimer& timer) {
            // If the target disappears, the remaining steps do nothing, but the completion below
            // still returns this unit to Move.
            if (!self || !target) return;
            const Vector3 officer = target->GetTransform()->Position();
            self->GetTransform()->LookAt(officer);
            // Turning towards the officer goes on at each step, while the hit lands once, at the
            // first step whose elapsed time reaches StrikeHitDuration.
            if (*hit || timer.ElapsedTime() < StrikeHitDuration) return;
            *hit = true;
            target->Strike(*self);
            if (!GameManager::ExistsInstance()) return;
            if (GameEffectManager* effect = GameManager::Instance()->Effect()) {
                const Vector3 d = DirectionBetween(officer, self->GetTransform()->Position());
                const float h = target->ColliderRadius() * 0.5f;
                // Placed half a collider radius from the officer's centre towards this unit, at
                // fixed height 1. With radius 0.5, the officer at (2, 0, 0) and this unit at (5,
                // 0, 0), the effect plays at (2.25, 1, 0).
                effect->Play(GameEffect::Hit, Vector3(officer.x + d.x * h, 1.0f, officer.z + d.z * h), Vector3::Zero(),
                             1.0f);
            }
        },
        [self] {
            if (!self) return;
            // Hands the unit back to walking: state, collider and animation are all set here,
            // whether or not the hit landed.
            self->State(UnitState::Move);
            self->SetColliderEnabled(true);
            self->PlayAnime(UnitAnimeType::Move, kTransition);
        });
}

}  // namespace Project::Game::Unit

/*
 * Gives prisoners and officers their shared walking, state and default reactions. Initialize comes
 * first, as it looks up the components and records the start pose that Reset restores. StartMove
 * enters Move when the path has at least two points; physics steps then advance moveDistance_ and
 * place the unit on the path until EndMove returns it to Idle. Found, Grab and Strike set their
 * state, which ends the walk, and switch the collider off until Reset.
 */
#include "game/Game/Unit/UnitBase.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"

namespace Project::Game::Unit {

using engine::Quaternion;
using engine::Vector3;

namespace {

const bool kRegistered = engine::TypeBuilder<UnitBase, engine::Behaviour>("Project.Game.Unit.UnitBase")
                             .Field("_parameter", &UnitBase::_parameter)
                             .Field("_model", &UnitBase::_model)
                             .Field("_moveSpeed", &UnitBase::_moveSpeed)
                             .Done();

const bool kStateRegistered =
    engine::RegisterEnum<UnitState>("Project.Game.Unit.UnitState", {
                                                                       {"Stop", UnitState::Stop},
                                                                       {"Idle", UnitState::Idle},
                                                                       {"Move", UnitState::Move},
                                                                       {"Goal", UnitState::Goal},
                                                                       {"Found", UnitState::Found},
                                                                       {"Grab", UnitState::Grab},
                                                                       {"Strike", UnitState::Strike},
                                                                   });

// How far the facing follows the path's direction per step: a lag of a few steps rounds the corners.
constexpr float kRotationFollow = 0.2f;
constexpr float kMoveTransition = 0.2f;

}  // namespace

UnitBase::UnitBase() = default;
UnitBase::~UnitBase() = default;

float UnitBase::ColliderRadius() const {
    const engine::CapsuleCollider* collider = myCollider_.Get();
    return collider ? collider->Radius() : 0.0f;
}

Vector3 UnitBase::Position() const { return GetTransform()->Position(); }

// Missing components are logged here but are not fatal: the methods below test their handles and
// skip that part of the work.
void UnitBase::Initialize() {
    state_ = UnitState::Stop;
    moveDistance_ = 0.0f;
    myRigidbody_.Reset(GetComponent<engine::Rigidbody>());
    myCollider_.Reset(GetComponent<engine::CapsuleCollider>());
    const std::string where = GetSceneObject() ? GetSceneObject()->Path() : std::string();
    if (!myRigidbody_) engine::Log::Error("Unit '" + where + "' has no Rigidbody; it will not be moved by physics");
    if (!myCollider_) engine::Log::Error("Unit '" + where + "' has no CapsuleCollider; it cannot be touched");
    // Taken from the current transform, so the unit must already stand at its start pose. A second
    // call would record wherever it stands then.
    initialPosition_ = GetTransform()->Position();
    initialRotation_ = GetTransform()->Rotation();
    if (UnitModel* model = _model.Get()) {
        model->Initialize();
    } else {
        engine::Log::Error("Unit '" + where + "' has no UnitModel; it plays no animation");
    }
}

void UnitBase::UpdatePhysics() { UpdatePhysicsCommon(); }

void UnitBase::UpdatePhysicsCommon() {
    if (state_ == UnitState::Move) {
        if (path_) {
            UpdateMove(_moveSpeed);
            // UpdateMove clamps to the length, so the comparison holds in the very step that
            // reaches the end, and the unit stops on the last point.
            if (moveDistance_ >= path_->Length()) EndMove();
        } else {
            // Only a strike can put a unit without a path back into Move; there is nowhere to walk.
            EndMove();
        }
    }
    // Runs in all states: motion comes from the path, so speed picked up from collisions is
    // dropped here, or a pushed unit would drift.
    if (engine::Rigidbody* body = myRigidbody_.Get(); body && !body->IsKinematic()) {
        body->Velocity(Vector3::Zero());
        body->AngularVelocity(Vector3::Zero());
    }
}

void UnitBase::Reset() {
    state_ = UnitState::Stop;
    isMoveEnd_ = false;
    moveDistance_ = 0.0f;
    // Undoes the switch-off by Found, Grab or Strike; without it a retried unit could not be
    // touched.
    SetColliderEnabled(true);
    // A turn, grab run or goal walk still running would pull the unit off its start pose again (and a
    // finishing grab run would make its officer hold after the retry), so they end with the reset.
    if (engine::SceneObject* owner = GetSceneObject()) engine::Tween::Kill(*owner);
    // Tweens are killed both by scene object and by transform, since the two are separate targets.
    engine::Tween::Kill(*GetTransform());
    PlayAnimeImmediate(UnitAnimeType::Idle);
    // Must follow the kills above, or a running tween could move the unit away again.
    GetTransform()->SetPositionAndRotation(initialPosition_, initialRotation_);
}

void UnitBase::StartMove() {
    if (engine::Rigidbody* body = myRigidbody_.Get()) body->IsKinematic(false);
    // One point is a place to stand, not a route, so such a unit goes to Idle and keeps its pose.
    if (path_ && path_->PositionCount() > 1) {
        state_ = UnitState::Move;
        moveDistance_ = 0.0f;
        PlayAnime(UnitAnimeType::Move, kMoveTransition);
    } else {
        state_ = UnitState::Idle;
    }
}

void UnitBase::EndMove() {
    // Stays set until Reset; StartMove does not clear it.
    isMoveEnd_ = true;
    state_ = UnitState::Idle;
    PlayAnime(UnitAnimeType::Idle, kMoveTransition);
}

void UnitBase::UpdateMove(float moveSpeed) {
    if (!path_) return;
    // At distance 9.98 on a path of length 10, a step of 0.02 seconds at speed 2 would reach 10.02
    // and is held at 10.
    const float distance =
        engine::Mathf::Clamp(moveDistance_ + engine::Time::DeltaTime() * moveSpeed, 0.0f, path_->Length());
    moveDistance_ = distance;
    const Vector3 position = path_->GetPosition(distance);
    // With a body the move goes through physics; the transform is written directly only without
    // one.
    if (engine::Rigidbody* body = myRigidbody_.Get()) {
        body->MovePosition(position);
    } else {
        GetTransform()->Position(position);
    }
    engine::Transform* transform = GetTransform();
    // Closes a fixed share of the gap per step: 90 degrees off becomes 72, then 57.6. The share is
    // not scaled by time, so another step length changes how fast the unit turns.
    transform->Rotation(Quaternion::Slerp(transform->Rotation(), path_->GetRotation(distance), kRotationFollow));
}

void UnitBase::Goal() {
    // Keeps a repeated call from restarting the idle animation. The state set below is Idle, not
    // UnitState::Goal.
    if (state_ == UnitState::Idle) return;
    state_ = UnitState::Idle;
    PlayAnime(UnitAnimeType::Idle, kMoveTransition);
}

void UnitBase::Found(UnitBase&) {
    state_ = UnitState::Found;
    // Ends further touches; the sight search goes by state, not by the collider.
    SetColliderEnabled(false);
}

void UnitBase::Grab(UnitBase&) {
    state_ = UnitState::Grab;
    SetColliderEnabled(false);
}

void UnitBase::Strike(UnitBase&) {
    state_ = UnitState::Strike;
    SetColliderEnabled(false);
}

// Call it once the unit has left Move, since UpdateMove also writes the rotation on each step and
// would fight the tween.
void UnitBase::LookAt(UnitBase& unit, std::function<void()> onComplete) {
    engine::Transform* transform = GetTransform();
    const Vector3 self = transform->Position();
    const Vector3 other = unit.Position();
    // Height is dropped, so the unit does not tilt towards one standing higher or lower.
    const Vector3 offset(other.x - self.x, 0.0f, other.z - self.z);
    // Standing on the same spot gives no direction: keep the current facing.
    const Quaternion target =
        offset.SqrMagnitude() > 0.0f ? Quaternion::LookRotation(offset, Vector3::Up()) : transform->Rotation();
    // A unit without a parameter object still turns, over the default duration.
    const float duration = _parameter ? _parameter->FoundRotateDuration() : UnitParameter::DefaultFoundRotateDuration;
    engine::TweenHandle tween =
        engine::Tween::Rotate(*transform, target, duration).SetEase(engine::Ease::OutSine).SetLink(*GetSceneObject());
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void UnitBase::SetColliderEnabled(bool enabled) {
    if (engine::CapsuleCollider* collider = myCollider_.Get()) collider->Enabled(enabled);
}

void UnitBase::PlayAnime(UnitAnimeType type, float transitionDuration) {
    // Initialize has already logged a missing model, so the call is skipped silently here.
    if (UnitModel* model = _model.Get()) model->PlayAnime(type, transitionDuration);
}

void UnitBase::PlayAnimeImmediate(UnitAnimeType type) {
    if (UnitModel* model = _model.Get()) model->PlayAnimeImmediate(type);
}

}  // namespace Project::Game::Unit

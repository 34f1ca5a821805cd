#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/Game/Unit/PathManager.h"
#include "game/Game/Unit/UnitAnimeType.h"
#include "game/Game/Unit/UnitModel.h"
#include "game/Game/Unit/UnitParameter.h"
#include "game/Game/Unit/UnitState.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace Project::Game::Unit {

/// A character on a stage, prisoner or officer: walks a path on each physics step, keeps its state and gives
/// the default reactions to being seen, grabbed or struck. Its object also carries a rigid body and a capsule
/// collider.
class UnitBase : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.Unit.UnitBase")

public:
    ~UnitBase() override;

    UnitParameter* Parameter() const { return _parameter.Get(); }
    UnitModel* Model() const { return _model.Get(); }
    float MoveSpeed() const { return _moveSpeed; }
    void MoveSpeed(float value) { _moveSpeed = value; }
    engine::Rigidbody* MyRigidbody() const { return myRigidbody_.Get(); }
    engine::CapsuleCollider* MyCollider() const { return myCollider_.Get(); }
    /// 0 without a collider.
    float ColliderRadius() const;
    bool IsPolice() const { return isPolice_; }
    UnitState State() const { return state_; }
    void State(UnitState value) { state_ = value; }
    bool IsMoveEnd() const { return isMoveEnd_; }
    const engine::Vector3& InitialPosition() const { return initialPosition_; }
    const engine::Quaternion& InitialRotation() const { return initialRotation_; }
    /// Not owned: a drawn line's path or a patrol route's; may be null.
    PathManager* Path() const { return path_; }
    float MoveDistance() const { return moveDistance_; }
    void MoveDistance(float value) { moveDistance_ = value; }

    virtual void Initialize();
    virtual void UpdatePhysics();
    virtual void Reset();
    virtual void StartMove();
    virtual void Goal();
    virtual void Found(UnitBase& unit);
    virtual void Grab(UnitBase& unit);
    virtual void Strike(UnitBase& unit);

    void UpdatePhysicsCommon();
    void SetPath(PathManager* pathManager) { path_ = pathManager; }
    void EndMove();
    void UpdateMove(float moveSpeed);
    /// Turns to face the unit on the ground plane over the parameter's duration; onComplete may be empty.
    void LookAt(UnitBase& unit, std::function<void()> onComplete = {});

    engine::Ptr<UnitParameter> _parameter;
    engine::Ptr<UnitModel> _model;
    float _moveSpeed = 1.0f;

protected:
    UnitBase();

    void IsPolice(bool value) { isPolice_ = value; }
    void SetColliderEnabled(bool enabled);
    void PlayAnime(UnitAnimeType type, float transitionDuration);
    void PlayAnimeImmediate(UnitAnimeType type);
    /// The world position, read from the transform.
    engine::Vector3 Position() const;

private:
    engine::Ptr<engine::Rigidbody> myRigidbody_;
    engine::Ptr<engine::CapsuleCollider> myCollider_;
    bool isPolice_ = false;
    UnitState state_ = UnitState::Stop;
    bool isMoveEnd_ = false;
    engine::Vector3 initialPosition_;
    engine::Quaternion initialRotation_ = engine::Quaternion::Identity();
    PathManager* path_ = nullptr;
    float moveDistance_ = 0.0f;
};

}  // namespace Project::Game::Unit

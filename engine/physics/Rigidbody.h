#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsWorld;
struct PhysicsRegistration;
namespace detail {
struct BodySlot;
}

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}

/// Makes its object's colliders (and those of children without a body of their own) move as one body. A body
/// that is not kinematic is moved by the simulation and writes its pose back to the transform after each step;
/// a kinematic one follows its transform and pushes non-kinematic bodies.
class Rigidbody final : public Component {
    ENGINE_TYPE_NAME("Engine.Rigidbody")

public:
    ~Rigidbody() override;

    bool IsKinematic() const { return isKinematic_; }
    void IsKinematic(bool value);
    bool UseGravity() const { return useGravity_; }
    void UseGravity(bool value);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void Constraints(RigidbodyConstraints value);

    /// World units per second, as of the last step (or as last set).
    Vector3 Velocity() const { return velocity_; }
    void Velocity(const Vector3& value);
    /// Radians per second about each world axis.
    Vector3 AngularVelocity() const { return angularVelocity_; }
    void AngularVelocity(const Vector3& value);

    /// The pose is applied at the next physics step: a kinematic body travels there during the step (pushing
    /// what is in the way), a non-kinematic one is placed there and the solver then resolves any overlap.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    /// The body's pose: the transform's world pose, which the body keeps in step with.
    Vector3 Position() const;
    Quaternion Rotation() const;
    /// Teleports (sets the transform).
    void Position(const Vector3& value);
    void Rotation(const Quaternion& value);

    void OnAttached() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsRegistration;
    void Touch();

    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool velocityDirty_ = false;
    std::optional<Vector3> pendingPosition_;
    std::optional<Quaternion> pendingRotation_;
    PhysicsWorld* world_ = nullptr;
    detail::BodySlot* slot_ = nullptr;
};

}  // namespace engine

/*
 * Records what callers ask of a rigid body and leaves the simulation to the physics world.
 * Attaching adds the body to the current world and destruction removes it. In between, changed
 * settings mark the world dirty, velocities raise a flag on the body, and requested moves wait in
 * optionals, while Position and Rotation go straight to the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnAttached() { PhysicsWorld::Current().Add(*this); }

void Rigidbody::Touch() {
    // Without a world there is nothing to mark, and the setter's value simply stays in its field.
    if (world_) world_->MarkDirty();
}

void Rigidbody::IsKinematic(bool value) {
    isKinematic_ = value;
    Touch();
}

void Rigidbody::UseGravity(bool value) {
    useGravity_ = value;
    Touch();
}

void Rigidbody::Constraints(RigidbodyConstraints value) {
    constraints_ = value;
    Touch();
}

void Rigidbody::Velocity(const Vector3& value) {
    // A single NaN or infinity would spread through later arithmetic, so the call is refused and
    // the old velocity stays.
    if (!Finite(value)) {
        Log::Error("A rigid body's velocity must be finite");
        return;
    }
    velocity_ = value;
    // One flag serves both velocities: setting either marks the pair.
    velocityDirty_ = true;
}

void Rigidbody::AngularVelocity(const Vector3& value) {
    if (!Finite(value)) {
        Log::Error("A rigid body's angular velocity must be finite");
        return;
    }
    angularVelocity_ = value;
    velocityDirty_ = true;
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!Finite(position)) {
        Log::Error("A rigid body cannot move to a position that is not finite");
        return;
    }
    // A later call before the pose is applied replaces this one. Position and rotation wait
    // separately, so either can be pending alone.
    pendingPosition_ = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
        !std::isfinite(rotation.w)) {
        Log::Error("A rigid body cannot turn to a rotation that is not finite");
        return;
    }
    pendingRotation_ = rotation;
}

Vector3 Rigidbody::Position() const { return GetTransform()->Position(); }
Quaternion Rigidbody::Rotation() const { return GetTransform()->Rotation(); }
void Rigidbody::Position(const Vector3& value) { GetTransform()->Position(value); }
void Rigidbody::Rotation(const Quaternion& value) { GetTransform()->Rotation(value); }

}  // namespace engine

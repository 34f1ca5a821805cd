#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

/// What a behaviour learns about a touch between two solid colliders.
struct Contact {
    /// The other collider.
    Collider* collider = nullptr;
    /// The collider of the behaviour's own object (or of a child of its rigid body).
    Collider* thisCollider = nullptr;
    /// The other collider's rigid body; null when it is static.
    Rigidbody* rigidbody = nullptr;
    Vector3 point;
    /// Points from the other collider towards this one.
    Vector3 normal;
};

}  // namespace engine

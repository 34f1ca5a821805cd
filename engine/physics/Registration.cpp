/*
 * Describes the colliders, the rigid body and its constraint flags to the engine's type registry,
 * giving each type and field a string name. One static function does all the work, and a
 * namespace-scope constant calls it during static initialization, so no code has to ask for the
 * registration. The base collider is registered before the shapes that name it as their base.
 */
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// A struct rather than a free function, because Rigidbody names it as a friend and the member
// pointers below reach private fields.
struct PhysicsRegistration {
    static bool Register() {
        TypeBuilder<Collider, Component>("Engine.Collider")
            .Field("isTrigger", &Collider::isTrigger_)
            .Field("enabled", &Collider::enabled_)
            .Done();
        TypeBuilder<BoxCollider, Collider>("Engine.BoxCollider")
            .Field("center", &BoxCollider::center_)
            .Field("size", &BoxCollider::size_)
            .Done();
        TypeBuilder<SphereCollider, Collider>("Engine.SphereCollider")
            .Field("center", &SphereCollider::center_)
            .Field("radius", &SphereCollider::radius_)
            .Done();
        TypeBuilder<CapsuleCollider, Collider>("Engine.CapsuleCollider")
            .Field("center", &CapsuleCollider::center_)
            .Field("radius", &CapsuleCollider::radius_)
            .Field("height", &CapsuleCollider::height_)
            .Field("direction", &CapsuleCollider::direction_)
            .Done();
        TypeBuilder<MeshCollider, Collider>("Engine.MeshCollider").Done();
        // The combined names are sums of the single bits: FreezePosition is 2 + 4 + 8 = 14 and
        // FreezeRotation is 16 + 32 + 64 = 112.
        RegisterEnum<RigidbodyConstraints>("Engine.RigidbodyConstraints",
                                           {{"None", RigidbodyConstraints::None},
                                            {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                            {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                            {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                            {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                            {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                            {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                            {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                            {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                            {"FreezeAll", RigidbodyConstraints::FreezeAll}});
        // Only settings are listed. Velocities, pending moves and the world pointer are run-time
        // state and stay out.
        return TypeBuilder<Rigidbody, Component>("Engine.Rigidbody")
            .Field("isKinematic", &Rigidbody::isKinematic_)
            .Field("useGravity", &Rigidbody::useGravity_)
            .Field("mass", &Rigidbody::mass_)
            .Field("constraints", &Rigidbody::constraints_)
            .Done();
    }
};

namespace {
// Initializing this constant is what runs Register(). The order of static initializers across
// source files is not fixed, so another one cannot count on these types being registered yet.
const bool kRegistered = PhysicsRegistration::Register();
}  // namespace

}  // namespace engine

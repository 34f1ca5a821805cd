/*
 * Gives physics tests a running engine, helpers that build a scene object with a collider in one
 * call, and a way to advance time. GoogleTest makes a new fixture for each test, so each one
 * starts with a TestEngine of its own. The helpers return plain pointers to components; the scene
 * object behind one is reached through GetSceneObject().
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/TestEngine.h"

namespace engine::testing {

/// A headless engine with the physics world and helpers to place colliders.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : engine_(0.02f) {}

    PhysicsWorld& World() { return PhysicsWorld::Current(); }

    // The size is in full edge lengths around the centre: position z 5 with size 1 spans z 4.5 to
    // 5.5. The layer is set before the collider is added.
    BoxCollider* Box(const Vector3& position, const Vector3& size, int layer = 0, const std::string& name = "Box") {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().Position(position);
        o->Layer(layer);
        auto* box = o->AddComponent<BoxCollider>();
        box->Size(size);
        return box;
    }

    SphereCollider* Sphere(const Vector3& position, float radius, int layer = 0) {
        SceneObject* o = SceneObject::Create("Sphere");
        o->GetTransform().Position(position);
        o->Layer(layer);
        auto* s = o->AddComponent<SphereCollider>();
        s->Radius(radius);
        return s;
    }

    /// A unit-like capsule (radius 0.3, height 1.8, standing on y) with a body that does not fall or tip.
    CapsuleCollider* Unit(const Vector3& position, bool kinematic = false, const std::string& name = "Unit") {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().Position(position);
        auto* body = o->AddComponent<Rigidbody>();
        body->IsKinematic(kinematic);
        body->UseGravity(false);
        body->Constraints(RigidbodyConstraints::FreezeRotation);
        auto* c = o->AddComponent<CapsuleCollider>();
        c->Radius(0.3f);
        c->Height(1.8f);
        return c;
    }

    // Runs whole engine frames of 0.02 s, the same value the constructor gives the engine. Change
    // both together.
    void Step(int count = 1) { engine_.RunFrames(count, 0.02f); }

    TestEngine engine_;
};

}  // namespace engine::testing

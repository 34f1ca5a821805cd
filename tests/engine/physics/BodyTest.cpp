/*
 * Drives rigid bodies through fixed steps and reads the outcome back from three sides: the body,
 * the transform and the physics queries. Most cases place colliders with the fixture's helpers,
 * request a motion or change the hierarchy, and then call Step, since moves take effect only
 * there. Values that must be visible before the next step, such as a velocity or the attached
 * body, are checked ahead of that call. Fifty steps make one second, so a step is 0.02 s.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, GravityFlagAndVelocities) {
    SphereCollider* falling = Sphere({0, 10, 0}, 0.5f);
    auto* body = falling->GetSceneObject()->AddComponent<Rigidbody>();
    SphereCollider* floating = Sphere({5, 10, 0}, 0.5f);
    auto* still = floating->GetSceneObject()->AddComponent<Rigidbody>();
    still->UseGravity(false);
    Step(50);  // one second
    EXPECT_NEAR(body->Velocity().y, -9.81f, 0.05f);
    // The tolerance leaves room for stepping: summing the motion in steps of 0.02 s can differ
    // from the continuous formula by about 9.81 * 0.02 / 2 = 0.098 after one second.
    EXPECT_NEAR(falling->GetTransform()->Position().y, 10.f - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(floating->GetTransform()->Position().y, 10.f);

    still->Velocity({1, 0, 0});
    EXPECT_EQ(still->Velocity(), Vector3(1, 0, 0)) << "readable at once";
    Step(50);
    EXPECT_NEAR(floating->GetTransform()->Position().x, 6.f, 1e-3f);
    EXPECT_NEAR(still->Velocity().x, 1.f, 1e-4f);
    still->Velocity(Vector3::Zero());
    // Half a turn per second for 25 steps, which is half a second, gives 90 degrees.
    still->AngularVelocity({0, 3.14159265f, 0});
    Step(25);
    EXPECT_NEAR(floating->GetTransform()->Rotation().EulerAngles().y, 90.f, 1.f);
}

TEST_F(BodyTest, MovePositionAndRotationApplyAtTheNextStep) {
    CapsuleCollider* unit = Unit({0, 0, 0});
    Rigidbody* body = unit->AttachedRigidbody();
    body->MovePosition({1, 0, 2});
    body->MoveRotation(Quaternion::Euler(0, 90, 0));
    // The move is only a request so far; the transform keeps its old pose until the step.
    EXPECT_EQ(unit->GetTransform()->Position(), Vector3(0, 0, 0));
    Step();
    EXPECT_NEAR(Vector3::Distance(body->Position(), {1, 0, 2}), 0.f, 1e-5f);
    EXPECT_NEAR(body->Rotation().EulerAngles().y, 90.f, 1e-3f);
    // The ray starts 7 in front of the new centre and stops at the capsule's surface, 0.3 earlier,
    // so queries see the moved shape too.
    EXPECT_NEAR(Physics::Raycast({1, 0, -5}, {0, 0, 1})->distance, 7.f - 0.3f, 1e-4f);

    // Kinematic bodies travel the same way.
    CapsuleCollider* guard = Unit({10, 0, 0}, true);
    guard->AttachedRigidbody()->MovePosition({10, 0, 3});
    Step();
    EXPECT_NEAR(guard->GetTransform()->Position().z, 3.f, 1e-5f);
}

TEST_F(BodyTest, NonKinematicBodyIsPushedOutOfStaticBox) {
    Box({0, 0, 0}, {2, 2, 2});
    // The box face is at x = 1 and the capsule's radius is 0.3, so the centre starts 0.2 too deep
    // and is clear of the box at 1.3.
    CapsuleCollider* unit = Unit({1.1f, 0, 0});
    for (int i = 0; i < 25; ++i) {
        // Clearing the velocity before each step keeps speed from building up, so the distance
        // covered comes from resolving the overlap.
        unit->AttachedRigidbody()->Velocity(Vector3::Zero());
        Step();
    }
    EXPECT_GT(unit->GetTransform()->Position().x, 1.25f);
    EXPECT_LT(unit->GetTransform()->Position().x, 1.4f) << "pushed out, not flung away";
    EXPECT_NEAR(unit->GetTransform()->Position().y, 0.f, 1e-3f);

    // A kinematic one stays where it is put.
    CapsuleCollider* guard = Unit({-1.1f, 0, 0}, true);
    Step(10);
    // Compared exactly: the capsule reaches 0.2 into the box, and still nothing may write to its
    // position.
    EXPECT_EQ(guard->GetTransform()->Position().x, -1.1f);
}

TEST_F(BodyTest, TeleportedTransformMovesTheBody) {
    CapsuleCollider* unit = Unit({0, 0, 0});
    Step();
    // Writes the transform directly, past the body. The next step has to take this pose over and
    // not put the body's old one back.
    unit->GetTransform()->Position({5, 0, 0});
    Step();
    EXPECT_NEAR(unit->GetTransform()->Position().x, 5.f, 1e-5f);
    EXPECT_TRUE(Physics::CheckSphere({5, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
}

TEST_F(BodyTest, ConstraintsFreezeAxes) {
    SphereCollider* ball = Sphere({0, 10, 0}, 0.5f);
    auto* body = ball->GetSceneObject()->AddComponent<Rigidbody>();
    body->Constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->Velocity({1, 0, 0});
    body->AngularVelocity({5, 5, 5});
    Step(50);
    // Gravity is still on here, so only the frozen axis holds the height, while x is free and
    // covers 1 in one second.
    EXPECT_NEAR(ball->GetTransform()->Position().y, 10.f, 1e-4f);
    EXPECT_NEAR(ball->GetTransform()->Position().x, 1.f, 1e-3f);
    EXPECT_TRUE(ball->GetTransform()->Rotation() == Quaternion::Identity());
}

TEST_F(BodyTest, RemovingABodyLeavesItsColliderStatic) {
    CapsuleCollider* unit = Unit({0, 0, 0});
    Step();
    DestroyImmediate(unit->AttachedRigidbody());
    EXPECT_EQ(unit->AttachedRigidbody(), nullptr);
    auto hit = Physics::Raycast({0, 0, -5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, nullptr);
    // More steps after the removal show that the collider stays in the world for good, not just
    // until the next update.
    Step(3);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f));
}

TEST_F(BodyTest, ContentPlacesCollidersAndBodiesByName) {
    auto& registry = TypeRegistry::Instance();
    for (const char* name : {"Engine.BoxCollider", "Engine.SphereCollider", "Engine.CapsuleCollider",
                             "Engine.MeshCollider", "Engine.Rigidbody"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    const TypeInfo* capsuleType = registry.Find("Engine.CapsuleCollider");
    ASSERT_NE(capsuleType, nullptr);
    for (const char* field : {"center", "radius", "height", "direction", "isTrigger", "enabled"}) {
        EXPECT_NE(capsuleType->FindField(field), nullptr) << field;
    }
    // Created detached so that the radius can be written before SetActive brings the collider into
    // the world.
    SceneObject* o = SceneObject::CreateDetached("FromContent");
    Component* c = o->AddComponent(*capsuleType);
    ASSERT_NE(c, nullptr);
    const TypeInfo* declared = nullptr;
    // The field may be declared by a base type, so the lookup also reports the declaring type. The
    // object pointer is cast up to that type before the field's address is taken, because the
    // address is relative to it.
    const FieldInfo* radius = capsuleType->FindField("radius", &declared);
    *static_cast<float*>(radius->address(capsuleType->Upcast(capsuleType->castObject(c), *declared))) = 2.f;
    o->SetActive(true);
    // The probe spans x from 1.85 to 1.95, inside the radius of 2 written above.
    EXPECT_TRUE(Physics::CheckSphere({1.9f, 0, 0}, 0.05f)) << "fields written before activation are used";
    EXPECT_STREQ(c->TypeName(), "Engine.CapsuleCollider");
}

// The world keeps each collider's body between steps; every change of the hierarchy shows at once all the same.
TEST_F(BodyTest, TheAttachedBodyFollowsEveryChangeOfTheHierarchyAtOnce) {
    BoxCollider* part = Box({0, 0, 0}, {1, 1, 1}, 0, "Part");
    Step();
    EXPECT_EQ(part->AttachedRigidbody(), nullptr);

    CapsuleCollider* unit = Unit({5, 0, 0});
    Rigidbody* unitBody = unit->AttachedRigidbody();
    // Asked both before and after a step: the first answer must not be the null remembered from
    // the previous step, and the second must survive the update.
    part->GetTransform()->SetParent(unit->GetTransform());
    EXPECT_EQ(part->AttachedRigidbody(), unitBody) << "a new parent's body";
    Step();
    EXPECT_EQ(part->AttachedRigidbody(), unitBody);

    auto* own = part->GetSceneObject()->AddComponent<Rigidbody>();
    EXPECT_EQ(part->AttachedRigidbody(), own) << "a body added on the object itself comes first";
    // Unlike DestroyImmediate, the object is not torn down on the spot, but the lookup already has
    // to pass over it and find the parent's body.
    Destroy(own);
    EXPECT_EQ(part->AttachedRigidbody(), unitBody) << "a body being destroyed is no longer attached";
    Step();
    EXPECT_EQ(part->AttachedRigidbody(), unitBody);

    part->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(part->AttachedRigidbody(), nullptr) << "taken out from under the body";
    part->GetTransform()->SetParent(unit->GetTransform());
    // This step lets the world remember the parent's body again, so that the destruction below has
    // a remembered pointer to invalidate.
    Step();
    DestroyImmediate(unitBody);
    EXPECT_EQ(part->AttachedRigidbody(), nullptr) << "the parent's body is gone";
}

}  // namespace

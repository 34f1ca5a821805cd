/*
 * Checks how transforms combine position, rotation and scale up a parent chain, and that the world
 * values they hand back stay right when something above them changes. The largest test builds a
 * new five-transform rig for each named change and compares every world value with one multiplied
 * up from the local values, before and after the change. The first comparison also reads every
 * transform, which gives kept world values the chance to go stale. The other tests pin
 * reparenting, sibling order, turning, refused cycles and inherited active state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    // The reference is to the transform the object has at this moment. Once another transform
    // component takes its place, it has to be fetched again, as the last case of the table below
    // does.
    Transform& Make(const char* name) { return SceneObject::Create(name)->GetTransform(); }
};

TEST_F(TransformTest, ChildPoseComposesWithParent) {
    Transform& parent = Make("P");
    Transform& child = Make("C");
    parent.Position({1, 0, 0});
    parent.Rotation(Quaternion::Euler(0, 90, 0));
    parent.LocalScale({2, 2, 2});
    // With false the child's local values stay as they are and its world pose follows the parent.
    child.SetParent(&parent, false);
    child.LocalPosition({0, 0, 1});
    // +z of the parent is world +x (a positive turn about y turns +z towards +x), scaled by 2.
    ExpectNear(child.Position(), {3, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    // The way back undoes each part in turn: (3, 0, 0) less (1, 0, 0) is (2, 0, 0), turned back it
    // is (0, 0, 2), and divided by the scale (0, 0, 1).
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    Transform& parent = Make("P");
    parent.Position({0, 5, 0});
    parent.Rotation(Quaternion::Euler(0, 45, 0));
    Transform& a = Make("A");
    a.Position({1, 2, 3});
    // With true the local values are recomputed, so the world rotation stays at zero although the
    // parent is turned by 45 degrees.
    a.SetParent(&parent, true);
    ExpectNear(a.Position(), {1, 2, 3});
    ExpectNear(a.EulerAngles(), {0, 0, 0}, 1e-3f);

    Transform& b = Make("B");
    b.Position({1, 2, 3});
    b.SetParent(&parent, false);
    ExpectNear(b.LocalPosition(), {1, 2, 3});
    EXPECT_EQ(parent.ChildCount(), 2);
    EXPECT_EQ(b.SiblingIndex(), 1);
    // The first child, a, holds index 0 and b index 1, so this call has to swap them.
    b.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &b);
}

// The world pose worked out from the local values alone, with no cache.
Matrix4x4 FreshMatrix(const Transform& t) {
    // The parent's matrix stands on the left, so a point passes through the local matrix first and
    // the root's last. The recursion ends at a transform without a parent.
    Matrix4x4 local = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    return t.Parent() ? FreshMatrix(*t.Parent()) * local : local;
}
Quaternion FreshRotation(const Transform& t) {
    return t.Parent() ? FreshRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}
// Multiplies the scales axis by axis and leaves rotation out. In the rig below the leaf gets (2,
// 2, 2) times (1, 3, 1), which is (2, 6, 2).
Vector3 FreshScale(const Transform& t) {
    return t.Parent() ? Vector3::Scale(FreshScale(*t.Parent()), t.LocalScale()) : t.LocalScale();
}

void ExpectMatrixNear(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], 1e-4f) << "element " << i;
}

void ExpectFresh(const Transform& t) {
    SCOPED_TRACE(t.GetSceneObject()->Name());
    const Matrix4x4 world = FreshMatrix(t);
    ExpectMatrixNear(t.LocalToWorldMatrix(), world);
    // This needs an invertible matrix, so no case may set a scale axis to zero.
    ExpectMatrixNear(t.WorldToLocalMatrix(), world.Inverse());
    ExpectNear(t.Position(), world.MultiplyPoint3x4(Vector3::Zero()));
    const Quaternion r = FreshRotation(t);
    // A quaternion and its negation are the same rotation, so only the size of the dot product
    // counts; 1 means equal.
    EXPECT_NEAR(std::abs(Quaternion::Dot(t.Rotation(), r)), 1.f, 1e-5f);
    ExpectNear(t.LossyScale(), FreshScale(t));
    ExpectNear(t.TransformPoint({1, 2, 3}), world.MultiplyPoint3x4({1, 2, 3}));
}

// A second transform type that a case can add to an object to replace the transform it has.
class TestTransform final : public Transform {};

// World poses are kept between calls; every change below must reach the transforms whose world pose depends
// on it, whichever of them were read (and so kept) before.
TEST_F(TransformTest, KeptWorldPosesFollowEveryChangeAboveThem) {
    struct Rig {
        Transform *g, *p, *c, *leaf, *other;
    };
    struct Case {
        std::string name;
        // A change may call check itself to verify a halfway state. That call reads every
        // transform, so it also decides which poses are up to date when the next change comes.
        std::function<void(Rig&, const std::function<void()>& check)> change;
    };
    const std::vector<Case> cases = {
        {"grandparent moves",
         [](Rig& r, auto&) {
             r.g->Position({5, -1, 2});
         }},
        {"grandparent turns",
         [](Rig& r, auto&) {
             r.g->Rotate({10, 70, 0});
         }},
        {"grandparent scales",
         [](Rig& r, auto&) {
             r.g->LocalScale({3, 0.5f, 2});
         }},
        {"parent's local pose",
         [](Rig& r, auto&) {
             r.p->LocalPosition({0, 4, 0});
         }},
        {"leaf itself",
         [](Rig& r, auto&) {
             r.leaf->LocalEulerAngles({0, 0, 45});
         }},
        {"twice with only the top read between",
         [](Rig& r, auto& check) {
             // Only g is read between its two moves, so the transforms below it are still owed the
             // first move when the second arrives.
             r.g->Position({1, 1, 1});
             (void)r.g->Position();
             r.g->Position({-2, 0, 3});
             check();
             r.p->LocalScale({2, 2, 2});
         }},
        {"twice with only the leaf read between",
         [](Rig& r, auto&) {
             r.g->Rotate({0, 30, 0});
             (void)r.leaf->Position();
             r.p->Rotate({0, 0, 30});
         }},
        {"parent reparented, keeping world pose", [](Rig& r, auto&) { r.p->SetParent(r.other, true); }},
        {"parent reparented, keeping local values",
         [](Rig& r, auto& check) {
             r.p->SetParent(r.other, false);
             check();
             r.other->Position({0, -7, 0});
         }},
        {"reparented by the object, local values kept",
         [](Rig& r, auto&) { r.c->GetSceneObject()->SetParentRaw(r.other->GetSceneObject()); }},
        {"child unparented, then its old parent moves",
         [](Rig& r, auto& check) {
             // The child becomes a root at its local position (1, 0, 0), and the later move of p
             // must no longer reach it or the leaf.
             r.c->SetParent(nullptr, false);
             check();
             r.p->Position({9, 9, 9});
         }},
        {"sibling order", [](Rig& r, auto&) { r.c->SetAsFirstSibling(); }},
        {"grandparent's children detached, then it moves",
         [](Rig& r, auto& check) {
             r.g->DetachChildren();
             check();
             r.g->Position({0, 0, -4});
         }},
        {"parent's transform replaced, then it moves",
         [](Rig& r, auto&) {
             r.p->GetSceneObject()->AddComponent<TestTransform>();
             // r.p still points at the replaced transform, so the new one is reached through the
             // child's parent object. The closing check then uses it too.
             r.p = &r.c->GetSceneObject()->Parent()->GetTransform();
             r.p->LocalPosition({0, 0, 6});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Rig r{&Make("G"), &Make("P"), &Make("C"), &Make("L"), &Make("O")};
        r.p->SetParent(r.g, false);
        r.c->SetParent(r.p, false);
        r.leaf->SetParent(r.c, false);
        r.g->Position({1, 2, 3});
        r.g->Rotation(Quaternion::Euler(0, 90, 0));
        r.g->LocalScale({2, 2, 2});
        // With g at (1, 2, 3), turned 90 degrees about y and scaled by 2, p lands at world (3, 2,
        // 3).
        r.p->LocalPosition({0, 0, 1});
        r.p->LocalEulerAngles({0, 45, 0});
        r.c->LocalPosition({1, 0, 0});
        r.c->LocalScale({1, 3, 1});
        r.leaf->LocalPosition({0, 1, 0});
        r.other->Position({-3, 0, 0});
        r.other->LocalScale({0.5f, 0.5f, 0.5f});
        // The rig is captured by reference, so a case that assigns r.p anew has the new transform
        // checked.
        auto check = [&] {
            for (Transform* t : {r.g, r.p, r.c, r.leaf, r.other}) ExpectFresh(*t);
        };
        check();
        k.change(r, check);
        check();
    }
}

TEST_F(TransformTest, LookAtAndRotate) {
    Transform& t = Make("T");
    t.LookAt(Vector3(1, 0, 0));
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.EulerAngles(), {0, 90, 0}, 1e-3f);
    t.Rotate({0, 90, 0});
    // The second quarter turn brings the yaw to 180 degrees, which reverses both the forward and
    // the right axis.
    ExpectNear(t.Forward(), {0, 0, -1});
    ExpectNear(t.Right(), {-1, 0, 0});
}

TEST_F(TransformTest, CannotParentUnderOwnDescendant) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    b.SetParent(&a);
    // b already hangs under a, so this would close a loop. The call leaves both parents as they
    // were and logs an error.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "child of itself"));
}

TEST_F(TransformTest, DeactivatedParentMakesReparentedChildInactive) {
    Transform& a = Make("A");
    a.GetSceneObject()->SetActive(false);
    Transform& b = Make("B");
    b.SetParent(&a);
    EXPECT_FALSE(b.GetSceneObject()->ActiveInHierarchy());
    // b is active again once it has no parent, so being under an inactive one did not clear its
    // own flag.
    b.SetParent(nullptr);
    EXPECT_TRUE(b.GetSceneObject()->ActiveInHierarchy());
}

}  // namespace

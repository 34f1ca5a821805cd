#include <gtest/gtest.h>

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
    Transform& Make(const char* name) { return SceneObject::Create(name)->GetTransform(); }
};

TEST_F(TransformTest, ChildPoseComposesWithParent) {
    Transform& parent = Make("P");
    Transform& child = Make("C");
    parent.Position({1, 0, 0});
    parent.Rotation(Quaternion::Euler(0, 90, 0));
    parent.LocalScale({2, 2, 2});
    child.SetParent(&parent, false);
    child.LocalPosition({0, 0, 1});
    // +z of the parent is world +x (a positive turn about y turns +z towards +x), scaled by 2.
    ExpectNear(child.Position(), {3, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    Transform& parent = Make("P");
    parent.Position({0, 5, 0});
    parent.Rotation(Quaternion::Euler(0, 45, 0));
    Transform& a = Make("A");
    a.Position({1, 2, 3});
    a.SetParent(&parent, true);
    ExpectNear(a.Position(), {1, 2, 3});
    ExpectNear(a.EulerAngles(), {0, 0, 0}, 1e-3f);

    Transform& b = Make("B");
    b.Position({1, 2, 3});
    b.SetParent(&parent, false);
    ExpectNear(b.LocalPosition(), {1, 2, 3});
    EXPECT_EQ(parent.ChildCount(), 2);
    EXPECT_EQ(b.SiblingIndex(), 1);
    b.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &b);
}

TEST_F(TransformTest, LookAtAndRotate) {
    Transform& t = Make("T");
    t.LookAt(Vector3(1, 0, 0));
    ExpectNear(t.Forward(), {1, 0, 0});
    ExpectNear(t.EulerAngles(), {0, 90, 0}, 1e-3f);
    t.Rotate({0, 90, 0});
    ExpectNear(t.Forward(), {0, 0, -1});
    ExpectNear(t.Right(), {-1, 0, 0});
}

TEST_F(TransformTest, CannotParentUnderOwnDescendant) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    b.SetParent(&a);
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
    b.SetParent(nullptr);
    EXPECT_TRUE(b.GetSceneObject()->ActiveInHierarchy());
}

}  // namespace

/*
 * Exercises the transform helpers: partial writes to position, rotation and scale, distance
 * checks, reparenting, hierarchy walks, searches by name and by component, layers, bounds and
 * angles. Most hierarchy tests build the same small tree and pass a callback that records what a
 * helper visits, so both the choice of objects and their order are compared. The fixture holds a
 * TestEngine for the length of a test, and the objects are created inside it. Expected values are
 * worked out by hand from placements in which world and local results differ.
 */
#include "foundation/Extensions/TransformExtensions.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using TE = TransformExtensions;

namespace {

// The id tells markers apart, so a search result can be compared as a list of numbers in visiting
// order.
class Marker : public Behaviour {
public:
    explicit Marker(int id = 0) : id(id) {}
    int id;
};
// A second component type, which a search for Marker has to pass over.
class Other : public Behaviour {};

// The tolerance absorbs the rounding that comes from converting between world and local space.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class TransformExtensionsTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;

    static Transform& Make(const std::string& name, Transform* parent = nullptr) {
        Transform& t = SceneObject::Create(name)->GetTransform();
        if (parent) t.SetParent(parent, false);
        return t;
    }
    static std::string Name(const Transform& t) { return t.GetSceneObject()->Name(); }

    /// Root ─ A ─ A1 ─ A1a
    ///      │    └ B        (a grandchild named like a later child)
    ///      ├ B ─ B1
    ///      └ C
    struct Tree {
        Transform* root;
        Transform* a;
        Transform* a1;
        Transform* a1a;
        Transform* aB;
        Transform* b;
        Transform* b1;
        Transform* c;
    };
    // The order of the calls sets the order of siblings, and the walk and search tests depend on
    // it: A comes before B, and B before C. Two objects are named B, so results are compared by
    // pointer where the name would not tell them apart.
    static Tree MakeTree() {
        Tree t{};
        t.root = &Make("Root");
        t.a = &Make("A", t.root);
        t.a1 = &Make("A1", t.a);
        t.a1a = &Make("A1a", t.a1);
        t.aB = &Make("B", t.a);
        t.b = &Make("B", t.root);
        t.b1 = &Make("B1", t.b);
        t.c = &Make("C", t.root);
        return t;
    }
};

TEST_F(TransformExtensionsTest, AxisWritersChangeOnlyTheirPart) {
    Transform& parent = Make("Parent");
    // The parent's offset keeps world x and local x 10 apart, so a helper that wrote in the wrong
    // space would give a different number.
    parent.Position(Vector3(10, 0, 0));
    Transform& t = Make("T", &parent);
    t.LocalPosition(Vector3(1, 2, 3));

    // World x 20 under a parent at 10 means local x 10, which the next local check relies on.
    TE::SetPositionX(t, 20);
    ExpectNear(t.Position(), Vector3(20, 2, 3));
    TE::AddLocalPositionY(t, 5);
    ExpectNear(t.LocalPosition(), Vector3(10, 7, 3));
    // A Vector2 replaces x and y and leaves z at 3. Local x becomes 0 - 10 = -10, so adding 1
    // below gives -9.
    TE::SetPosition(t, Vector2(0, 0));
    ExpectNear(t.Position(), Vector3(0, 0, 3));
    TE::AddLocalPosition(t, Vector2(1, 1));
    ExpectNear(t.LocalPosition(), Vector3(-9, 1, 3));

    TE::SetEulerAnglesY(t, 90);
    // The parent is not rotated, so 90 + 30 = 120 is the world angle and the local one too.
    TE::AddEulerAnglesY(t, 30);
    EXPECT_NEAR(t.EulerAngles().y, 120, 1e-3f);
    TE::SetLocalEulerAnglesX(t, 10);
    EXPECT_NEAR(t.LocalEulerAngles().x, 10, 1e-3f);
    EXPECT_NEAR(t.LocalEulerAngles().y, 120, 1e-3f);

    TE::SetLocalScale(t, 2.0f);
    ExpectNear(t.LocalScale(), Vector3(2, 2, 2));
    // The Vector2 multiplies x and y only: 2 * 3 = 6, 2 * 0.5 = 1, and z stays 2.
    TE::MulLocalScale(t, Vector2(3, 0.5f));
    ExpectNear(t.LocalScale(), Vector3(6, 1, 2));
    // Gives (4, 4, 2), since z is kept. The single number then adds to all three axes, which makes
    // (5, 5, 3).
    TE::SetLocalScale(t, Vector2(4, 4));
    TE::AddLocalScale(t, 1);
    ExpectNear(t.LocalScale(), Vector3(5, 5, 3));
    TE::MulLocalScaleZ(t, 2);
    ExpectNear(t.LocalScale(), Vector3(5, 5, 6));
}

TEST_F(TransformExtensionsTest, NearChecksCompareWorldOrLocalPositions) {
    Transform& parent = Make("Parent");
    parent.Position(Vector3(100, 0, 0));
    Transform& a = Make("A");
    Transform& b = Make("B", &parent);
    a.Position(Vector3(1, 0, 0));
    b.LocalPosition(Vector3(3, 0, 0));  // world (103, 0, 0)

    // The local positions (1, 0, 0) and (3, 0, 0) are exactly 2 apart, so this also shows that the
    // bound is inclusive. In world space the distance is 103 - 1 = 102.
    EXPECT_TRUE(TE::LocalNearCheck(a, b, 2.0f));
    // The sign of the bound does not matter: -2 accepts the same distance as 2.
    EXPECT_TRUE(TE::LocalNearCheckX(a, b, -2.0f));
    EXPECT_FALSE(TE::LocalNearCheck(a, b, 1.99f));
    EXPECT_FALSE(TE::NearCheck(a, b, 2.0f));
    EXPECT_TRUE(TE::NearCheck(a, b, 102.0f));
    EXPECT_TRUE(TE::NearCheckY(a, b, 0.0f));
    EXPECT_TRUE(TE::NearCheck(b, Vector3(103, 0, 0), 0.0f));
    EXPECT_TRUE(TE::LocalNearCheck(b, Vector3(3, 0, 0), 0.0f));
}

TEST_F(TransformExtensionsTest, AddChildResetsThePlacementAndKeepStateKeepsIt) {
    // The parent is moved, turned and scaled, so resetting the child's local values and keeping
    // its world values lead to clearly different results.
    Transform& parent = Make("Parent");
    parent.Position(Vector3(5, 0, 0));
    parent.Rotation(Quaternion::Euler(0, 90, 0));
    parent.LocalScale(Vector3(2, 2, 2));

    Transform& reset = Make("Reset");
    reset.Position(Vector3(1, 2, 3));
    reset.Rotation(Quaternion::Euler(10, 20, 30));
    reset.LocalScale(Vector3(3, 3, 3));
    TE::AddChild(parent, reset);
    EXPECT_EQ(reset.Parent(), &parent);
    ExpectNear(reset.LocalPosition(), Vector3());
    ExpectNear(reset.LocalEulerAngles(), Vector3());
    ExpectNear(reset.LocalScale(), Vector3::One());
    // With a zero local position the child sits exactly on its parent, whatever the parent's
    // rotation and scale.
    ExpectNear(reset.Position(), Vector3(5, 0, 0));

    Transform& kept = Make("Kept");
    kept.Position(Vector3(1, 2, 3));
    kept.Rotation(Quaternion::Euler(0, 45, 0));
    kept.LocalScale(Vector3(3, 1, 1));
    // World position and rotation survive the change of parent, but for scale it is the local
    // value that is kept. The object therefore looks larger afterwards: local (3, 1, 1) under a
    // parent scaled by 2.
    TE::SetParentKeepState(kept, parent);
    EXPECT_EQ(kept.Parent(), &parent);
    ExpectNear(kept.Position(), Vector3(1, 2, 3));
    EXPECT_NEAR(kept.EulerAngles().y, 45, 1e-3f);
    ExpectNear(kept.LocalScale(), Vector3(3, 1, 1));
}

TEST_F(TransformExtensionsTest, WalksVisitInTheirOrders) {
    Tree tree = MakeTree();
    std::vector<std::string> seen;
    auto record = [&](Transform& t) { seen.push_back(Name(t)); };

    // The walk goes depth first, with an object reported before its children and the start left
    // out. The first B is A's child and the second is Root's.
    TE::FindAllChildrens(*tree.root, record);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "A1", "A1a", "B", "B", "B1", "C"}));
    seen.clear();
    TE::AllChildrens(*tree.b, record);
    EXPECT_EQ(seen, (std::vector<std::string>{"B1"}));
    seen.clear();
    // Ancestors are reported from the nearest up to the root, without the start object itself.
    TE::FindAllParents(*tree.a1a, record);
    EXPECT_EQ(seen, (std::vector<std::string>{"A1", "A", "Root"}));
    seen.clear();
    TE::FindAllChildrens(*tree.c, record);
    EXPECT_TRUE(seen.empty());
}

TEST_F(TransformExtensionsTest, NameSearchesFindTheRightOne) {
    Tree tree = MakeTree();
    Transform* hit = nullptr;
    auto take = [&](Transform& t) { hit = &t; };

    // A direct child wins over a deeper object of the same name under an earlier child.
    EXPECT_TRUE(TE::FindChildrensByName(*tree.root, "B", take));
    EXPECT_EQ(hit, tree.b);
    // Otherwise child 0's whole subtree is searched before child 1's.
    EXPECT_TRUE(TE::FindChildrensByName(*tree.root, "A1a", take));
    EXPECT_EQ(hit, tree.a1a);
    EXPECT_TRUE(TE::FindChildrensByName(*tree.root, "B1", take));
    EXPECT_EQ(hit, tree.b1);

    // Cleared so that the null check below proves that neither failed search called back.
    hit = nullptr;
    // A1 is a grandchild of Root, and this search looks at direct children only.
    EXPECT_FALSE(TE::FindChildByName(*tree.root, "A1", take));
    // The start object does not match its own name, even in the search that covers the whole
    // subtree.
    EXPECT_FALSE(TE::FindChildrensByName(*tree.root, "Root", take));
    EXPECT_EQ(hit, nullptr);
    EXPECT_TRUE(TE::FindChildByName(*tree.root, "C", take));
    EXPECT_EQ(hit, tree.c);

    // The exact search passes over A1 and stops at A, while the search for a contained name below
    // already stops at A1.
    EXPECT_TRUE(TE::FindParentByName(*tree.a1a, "A", take));
    EXPECT_EQ(hit, tree.a);
    EXPECT_FALSE(TE::FindParentByName(*tree.a1a, "A1a", take));
    EXPECT_TRUE(TE::FindParentByContainsName(*tree.a1a, "A", take));
    EXPECT_EQ(hit, tree.a1);
    EXPECT_TRUE(TE::FindParentByContainsName(*tree.a1a, "oo", take));
    EXPECT_EQ(hit, tree.root);
}

TEST_F(TransformExtensionsTest, PathRunsFromTheRoot) {
    Tree tree = MakeTree();
    EXPECT_EQ(TE::GetPath(*tree.root), "Root");
    EXPECT_EQ(TE::GetPath(*tree.a1a), "Root/A/A1/A1a");
}

TEST_F(TransformExtensionsTest, DestroyAllChildrensDestroysAtOnce) {
    Tree tree = MakeTree();
    // The handle turns false once its object is destroyed. It points three levels down, so it
    // shows that the whole branch goes, and no frame is run before the check.
    Ptr<SceneObject> grandchild(tree.a1a->GetSceneObject());
    TE::DestroyAllChildrens(*tree.root);
    EXPECT_EQ(tree.root->ChildCount(), 0);
    EXPECT_FALSE(grandchild);
    // A second call finds no children and has to leave things as they are.
    TE::DestroyAllChildrens(*tree.root);
    EXPECT_EQ(tree.root->ChildCount(), 0);
}

TEST_F(TransformExtensionsTest, SetLayerCoversTheBranchAndRejectsBadLayersUntouched) {
    Tree tree = MakeTree();
    Layers::SetName(9, "Road");
    TE::SetLayer(*tree.a, "Road");
    for (Transform* t : {tree.a, tree.a1, tree.a1a, tree.aB}) EXPECT_EQ(t->GetSceneObject()->Layer(), 9);
    // The parent and the siblings of the branch stay on layer 0.
    for (Transform* t : {tree.root, tree.b, tree.c}) EXPECT_EQ(t->GetSceneObject()->Layer(), 0);

    EXPECT_THROW(TE::SetLayer(*tree.a, "NoSuchLayer"), std::invalid_argument);
    // Layer numbers run from 0 to 31, so 32 and -1 are the nearest values outside the range.
    EXPECT_THROW(TE::SetLayer(*tree.a, 32), std::out_of_range);
    EXPECT_THROW(TE::SetLayer(*tree.a, -1), std::out_of_range);
    EXPECT_EQ(tree.a1a->GetSceneObject()->Layer(), 9);
}

TEST_F(TransformExtensionsTest, ComponentSearchesVisitTheirObjects) {
    Tree tree = MakeTree();
    auto add = [](Transform* t, int id) { t->GetSceneObject()->AddComponent<Marker>(id); };
    add(tree.root, 1);
    // The ids rise in walk order. A and its child B get no marker, so searches must pass through
    // objects without one, and A1a gets two, which separates finding the first from finding all.
    add(tree.a1, 2);
    add(tree.a1a, 3);
    add(tree.a1a, 4);
    add(tree.b, 5);
    // Added before C's marker, so a search must select by type and not just take the object's
    // first added component.
    tree.c->GetSceneObject()->AddComponent<Other>();
    add(tree.c, 6);

    std::vector<int> ids;
    auto record = [&](Marker& m) { ids.push_back(m.id); };
    // Takes any of the search functions, wraps the recorder in the std::function type they are
    // called with, and checks that the returned bool agrees with whether the callback ran.
    auto run = [&](auto search, Transform* t) {
        ids.clear();
        const bool found = search(*t, std::function<void(Marker&)>(record));
        EXPECT_EQ(found, !ids.empty());
        return ids;
    };
    using Ids = std::vector<int>;
    EXPECT_EQ(run(TE::FindComponent<Marker>, tree.a1a), Ids{3});
    EXPECT_EQ(run(TE::FindComponents<Marker>, tree.a1a), (Ids{3, 4}));
    // A has no marker of its own, and those on its descendants do not count here.
    EXPECT_EQ(run(TE::FindComponent<Marker>, tree.a), Ids{});
    EXPECT_EQ(run(TE::FindChildComponent<Marker>, tree.root), Ids{5});
    EXPECT_EQ(run(TE::FindAllChildComponent<Marker>, tree.root), (Ids{5, 6}));
    // B is a direct child, so it wins over A's deeper markers.
    EXPECT_EQ(run(TE::FindChildrensComponent<Marker>, tree.root), Ids{5});
    EXPECT_EQ(run(TE::FindChildrensComponent<Marker>, tree.a), Ids{2});
    // Root's own marker 1 is left out, and the rest come in walk order.
    EXPECT_EQ(run(TE::FindAllChildrensComponent<Marker>, tree.root), (Ids{2, 3, 4, 5, 6}));
    // The object's own component does not count for a search of descendants.
    EXPECT_EQ(run(TE::FindAllChildrensComponent<Marker>, tree.c), Ids{});
    EXPECT_EQ(run(TE::FindParentsComponent<Marker>, tree.a1a), Ids{2});
    // A1a's markers 3 and 4 are skipped, A has none, and Root comes last.
    EXPECT_EQ(run(TE::FindAllParentsComponent<Marker>, tree.a1a), (Ids{2, 1}));
}

TEST_F(TransformExtensionsTest, DestroyedComponentsAreNotFound) {
    Tree tree = MakeTree();
    Marker* m = tree.b->GetSceneObject()->AddComponent<Marker>(5);
    // The searches run both before and after RunFrame, so the component must be passed over as
    // soon as Destroy has been called, not only once a frame has gone by.
    Destroy(m);
    int calls = 0;
    std::function<void(Marker&)> count = [&](Marker&) { ++calls; };
    EXPECT_FALSE(TE::FindComponent<Marker>(*tree.b, count));
    EXPECT_FALSE(TE::FindChildComponent<Marker>(*tree.root, count));
    EXPECT_FALSE(TE::FindAllChildrensComponent<Marker>(*tree.root, count));
    EXPECT_FALSE(TE::FindParentsComponent<Marker>(*tree.b1, count));
    test.RunFrame();
    EXPECT_FALSE(TE::FindChildrensComponent<Marker>(*tree.root, count));
    EXPECT_EQ(calls, 0);
}

TEST_F(TransformExtensionsTest, BoundsAreExactForMoveAndScaleAndUnsortedUnderRotation) {
    Transform& t = Make("T");
    t.Position(Vector3(10, 0, 0));
    t.LocalScale(Vector3(2, 3, 4));
    const Bounds local(Vector3(1, 1, 1), Vector3(2, 2, 2));  // extents 1
    // The centre is scaled and then moved: (1 * 2 + 10, 1 * 3, 1 * 4) = (12, 3, 4). The extents
    // are scaled only.
    Bounds world = TE::TransformBounds(t, local);
    ExpectNear(world.center, Vector3(12, 3, 4));
    ExpectNear(world.extents, Vector3(2, 3, 4));
    Bounds back = TE::InverseTransformBounds(t, world);
    ExpectNear(back.center, local.center);
    ExpectNear(back.extents, local.extents);

    t.LocalScale(Vector3::One());
    // Half a turn about y flips x and z. The centre (1, 1, 1) becomes (-1, 1, -1), then x moves by
    // 10 to 9. The extents are turned like a vector, so their x and z come out negative.
    t.Rotation(Quaternion::Euler(0, 180, 0));
    world = TE::TransformBounds(t, local);
    ExpectNear(world.center, Vector3(9, 1, -1));
    ExpectNear(world.extents, Vector3(-1, 1, -1));
}

TEST_F(TransformExtensionsTest, ForwardToTargetAngleFollowsTheTransform) {
    Transform& t = Make("T");
    t.Position(Vector3(1, 0, 1));
    Transform& target = Make("Target");
    target.Position(Vector3(3, 5, 1));
    // Seen from above, the target lies 2 along +x, which is a right angle from the initial +z. The
    // height difference of 5 has no effect.
    EXPECT_NEAR(TE::ForwardToTargetPositionXZAngle(t, target), 90.0f, 1e-3f);
    EXPECT_NEAR(TE::ForwardToTargetPositionXZAngle(t, Vector3(1, 0, 1)), 0.0f, 1e-3f);
    TE::SetEulerAnglesY(t, 90);  // now facing +x
    EXPECT_NEAR(TE::ForwardToTargetPositionXZAngle(t, target), 0.0f, 1e-3f);
    // The target lies along +z, which is to the left when facing +x, so the angle is negative.
    EXPECT_NEAR(TE::ForwardToTargetPositionXZAngle(t, Vector3(1, 0, 5)), -90.0f, 1e-3f);
}

}  // namespace

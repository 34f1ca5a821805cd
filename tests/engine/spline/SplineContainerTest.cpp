/*
 * Checks how a container places its splines in the world, reports changes to its list and exposes
 * its fields to content. The fixture gives each test a fresh container, which already holds one
 * main spline at index 0. Some tests subscribe to static events shared by all containers or
 * splines; their handlers capture local variables, so they filter by object and unsubscribe before
 * the test returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/spline/SplineContainer.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// Joins a text and a number into one log entry: "+" and 1 give "+1". Nested calls build the
// reorder entry "1>0".
std::string Tag(const char* prefix, int i) {
    std::string out = prefix;
    out += std::to_string(i);
    return out;
}

class SplineContainerTest : public ::testing::Test {
protected:
    // Declared first, so the engine exists before the scene object and the component that the next
    // two initializers create.
    engine::testing::TestEngine test;
    SceneObject* object = SceneObject::Create("Route");
    SplineContainer* container = object->AddComponent<SplineContainer>();
};

// The local midpoint (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0)
// and moved to (12, 0, 0). The length ignores the scale and stays 2.
TEST_F(SplineContainerTest, WorldEvaluationGoesThroughTheTransformAndLengthStaysLocal) {
    Spline& main = container->MainSpline();
    main.Add(BezierKnot({0, 0, 0}));
    main.Add(BezierKnot({0, 0, 2}));
    Transform& t = object->GetTransform();
    t.Position(Vector3(10, 0, 0));
    t.Rotation(Quaternion::Euler(0, 90, 0));
    t.LocalScale(Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(main.Length(), 2.f);
    SplineSample s = container->Evaluate(0, 0.5f);
    EXPECT_NEAR(s.position.x, 12.f, 1e-5f);
    EXPECT_NEAR(s.position.z, 0.f, 1e-5f);
    // The local tangent points along z; the turn makes it world x and the scale doubles it. The up
    // vector below keeps length 1 despite that scale.
    EXPECT_NEAR(s.tangent.x, 2.f * main.EvaluateTangent(0.5f).z, 1e-4f);
    EXPECT_NEAR(s.up.y, 1.f, 1e-6f);
    EXPECT_TRUE(Vector3::Equals(container->EvaluatePosition(0.5f), s.position));
}

TEST_F(SplineContainerTest, AddRemoveAndReorderNotifyPerContainerAndGlobally) {
    std::vector<std::string> local;
    std::vector<std::string> global;
    container->OnSplineAdded().Add([&](SplineContainer&, int i) { local.push_back(Tag("+", i)); });
    container->OnSplineRemoved().Add([&](SplineContainer&, int i) { local.push_back(Tag("-", i)); });
    container->OnSplineReordered().Add(
        [&](SplineContainer&, int a, int b) { local.push_back(Tag(Tag("", a).append(">").c_str(), b)); });
    // The handler hears every container, so it has to pick out its own.
    auto a = SplineContainer::SplineAdded.Add([&](SplineContainer& c, int i) {
        if (&c == container) global.push_back(Tag("+", i));
    });
    auto r = SplineContainer::SplineRemoved.Add([&](SplineContainer& c, int i) {
        if (&c == container) global.push_back(Tag("-", i));
    });
    auto o = SplineContainer::SplineReordered.Add([&](SplineContainer& c, int x, int y) {
        if (&c == container) global.push_back(Tag(Tag("", x).append(">").c_str(), y));
    });

    // A knot edit inside a spline is no change to the list, which is why the expected entries
    // begin with the first added spline.
    container->MainSpline().Add(BezierKnot({0, 0, 0}));
    Spline second({BezierKnot({5, 0, 0})});
    container->AddSpline(second);
    container->AddSpline();
    // Moves the spline whose knot is at x = 5 in front of the main one. Index 2 then still holds
    // the empty spline, which is removed next.
    container->ReorderSpline(1, 0);
    EXPECT_EQ(container->SplineAt(0)->Knot(0).position.x, 5.f);
    container->RemoveSplineAt(2);
    container->RemoveSplineAt(7);  // bad index: logged, nothing happens
    EXPECT_EQ(container->SplineCount(), 2);

    std::vector<std::string> expected{"+1", "+2", "1>0", "-2"};
    EXPECT_EQ(local, expected);
    EXPECT_EQ(global, expected);
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "RemoveSplineAt"));
    SplineContainer::SplineAdded.Remove(a);
    SplineContainer::SplineRemoved.Remove(r);
    SplineContainer::SplineReordered.Remove(o);
}

// Three splines change: the one at index 1, the main one at index 0 and one that is in no
// container. The handler counts just the first, so the result is 1.
TEST_F(SplineContainerTest, KnotChangesTellWhichContainerTheSplineBelongsTo) {
    container->AddSpline();
    int mine = 0;
    auto id = Spline::Changed.Add([&](Spline& s, int, SplineModification) {
        if (container->IndexOf(s) == 1) ++mine;
    });
    container->SplineAt(1)->Add(BezierKnot({1, 1, 1}));
    container->MainSpline().Add(BezierKnot());
    Spline outside;
    outside.Add(BezierKnot());
    EXPECT_EQ(mine, 1);
    Spline::Changed.Remove(id);
}

TEST_F(SplineContainerTest, ContentFillsSplinesThroughTheRegistry) {
    const TypeInfo* type = TypeRegistry::Instance().Find("Engine.SplineContainer");
    // Each lookup is asserted before its result is used, because the next step dereferences it.
    ASSERT_NE(type, nullptr);
    const FieldInfo* splines = type->FindField("splines");
    ASSERT_NE(splines, nullptr);
    ASSERT_EQ(splines->type.Kind(), FieldKind::List);
    const TypeInfo* splineType = splines->type.element->TargetType();
    ASSERT_NE(splineType, nullptr);
    EXPECT_EQ(splineType->fullName, "Engine.Spline");
    const FieldInfo* knots = splineType->FindField("knots");
    const FieldInfo* closed = splineType->FindField("closed");
    ASSERT_TRUE(knots && closed);
    const TypeInfo* knotType = knots->type.element->TargetType();
    ASSERT_NE(knotType, nullptr);
    ASSERT_NE(knotType->FindField("tangentOut"), nullptr);

    // Evaluate once, then write the way content does: straight into the fields.
    EXPECT_EQ(container->MainSpline().Length(), 0.f);
    void* list = splines->address(static_cast<void*>(container));
    // Keeps the list at its single spline. Element addresses are fetched after each Resize, since
    // growing a list can move its elements.
    splines->type.Resize(list, 1);
    void* spline = splines->type.At(list, 0);
    void* knotList = knots->address(spline);
    knots->type.Resize(knotList, 2);
    const FieldInfo* position = knotType->FindField("position");
    *static_cast<Vector3*>(position->address(knots->type.At(knotList, 1))) = Vector3(0, 3, 4);
    // Knot 0 keeps its default position at the origin, so the straight line to (0, 3, 4) measures
    // 5. No change event was raised by these raw writes, yet the length has to follow.
    EXPECT_FLOAT_EQ(container->MainSpline().Length(), 5.f);
}

}  // namespace

/*
 * Turns splines into paths with SplinePath::GeneratePath and checks the sampled points, along with
 * the fallback to the given initial position when there is nothing to sample.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineContainer.h"
#include "engine/testing/TestEngine.h"
#include "game/Game/Unit/SplinePath.h"

using namespace engine;
using Project::Game::Unit::SplinePath;

namespace {

// Members are built in the order they are declared: the engine comes first, before the scene
// object and its components. Each test gets a fresh set.
class SplinePathTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
    SceneObject* object = SceneObject::Create("Route");
    SplineContainer* container = object->AddComponent<SplineContainer>();
    SplinePath* route = object->AddComponent<SplinePath>();

    void SetUp() override { route->_splineContainer = container; }
};

TEST_F(SplinePathTest, SamplesEveryTenthInWorldSpaceWithoutTheEnd) {
    object->GetTransform().Position({10, 0, 5});
    container->MainSpline().Add(BezierKnot({0, 0, 0}));
    // On a route of 0.25 the samples fall at 0, 0.1 and 0.2. The end at 0.25 is left out, and so
    // is the initial position passed in.
    container->MainSpline().Add(BezierKnot({0.25f, 0, 0}));
    const auto path = route->GeneratePath({-1, -1, -1});
    ASSERT_EQ(path->PositionCount(), 3);
    const float xs[] = {10.0f, 10.1f, 10.2f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(path->Positions()[i].x, xs[i], 1e-4f) << i;
        EXPECT_NEAR(path->Positions()[i].z, 5.0f, 1e-5f) << i;
    }
}

TEST_F(SplinePathTest, ARouteOfLengthZeroOrNoRouteGivesTheInitialPosition) {
    // Two knots at the same place make a spline of length zero.
    container->MainSpline().Add(BezierKnot({1, 0, 1}));
    container->MainSpline().Add(BezierKnot({1, 0, 1}));
    auto path = route->GeneratePath({3, 0, 4});
    ASSERT_EQ(path->PositionCount(), 1);
    EXPECT_TRUE(Vector3::Equals(path->Positions()[0], Vector3(3, 0, 4)));

    route->_splineContainer = nullptr;
    path = route->GeneratePath({7, 0, 7});
    ASSERT_EQ(path->PositionCount(), 1);
    EXPECT_TRUE(Vector3::Equals(path->Positions()[0], Vector3(7, 0, 7)));
    // The two calls together log a single error.
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 1);
}

}  // namespace

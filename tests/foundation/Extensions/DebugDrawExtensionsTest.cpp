/*
 * Checks that a debug-draw colour or matrix is swapped in while a callback runs and put back once
 * it returns. Both are static state of DebugDraw that outlives a test, so the tests set a known
 * value before they begin.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/render/DebugDraw.h"
#include "engine/testing/TestEngine.h"
#include "foundation/Extensions/DebugDrawExtensions.h"

namespace {

using engine::Color;
using engine::DebugDraw;
using engine::Matrix4x4;

TEST(DebugDrawExtensionsTest, ColourIsSetForTheActionThenRestored) {
    DebugDraw::Color(Color::Green());
    Color inside;
    DebugDrawExtensions::ChangeColor(Color::Red(), [&] { inside = DebugDraw::Color(); });
    EXPECT_EQ(inside, Color::Red());
    EXPECT_EQ(DebugDraw::Color(), Color::Green());
}

TEST(DebugDrawExtensionsTest, MatrixFollowsTheWorldPoseForTheActionThenRestored) {
    engine::testing::TestEngine test;
    auto* parent = engine::SceneObject::Create("P");
    parent->GetTransform().LocalScale({2, 2, 2});
    auto* child = engine::SceneObject::Create("C");
    child->GetTransform().SetParent(&parent->GetTransform(), false);
    // The local pose counts from the parent, whose scale of 2 turns the local (1, 0, 0) into the
    // world position (2, 0, 0).
    child->GetTransform().LocalPosition({1, 0, 0});
    child->GetTransform().LocalRotation(engine::Quaternion::Euler(0, 90, 0));
    DebugDraw::Matrix(Matrix4x4::Identity());
    engine::Vector3 mapped;
    DebugDrawExtensions::ChangeMatrix(child->GetTransform(), [&] {
        // (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (2, 0, 0), which
        // gives x = 4.
        mapped = DebugDraw::Matrix().MultiplyPoint3x4({0, 0, 1});
    });
    // World position (2, 0, 0), turned so +z points to +x, scaled by 2.
    EXPECT_NEAR(mapped.x, 4.f, 1e-4f);
    EXPECT_NEAR(mapped.y, 0.f, 1e-4f);
    EXPECT_NEAR(mapped.z, 0.f, 1e-4f);
    EXPECT_EQ(DebugDraw::Matrix().MultiplyPoint3x4({0, 0, 1}), engine::Vector3(0, 0, 1));
}

TEST(DebugDrawExtensionsTest, AThrowingActionLeavesTheTemporaryColour) {
    DebugDraw::Color(Color::Green());
    EXPECT_THROW(DebugDrawExtensions::ChangeColor(Color::Blue(), [] { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_EQ(DebugDraw::Color(), Color::Blue());
    // Without this, blue would stay set for whatever test runs next.
    DebugDraw::Color(Color::White());
}

}  // namespace

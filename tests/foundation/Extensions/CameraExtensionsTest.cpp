/*
 * Casts rays from a screen point through a camera and checks the single, list and caller-buffer
 * forms against each other, along with distance, layer mask and trigger handling. The camera hangs
 * ten units up and looks straight down, so boxes stacked on the vertical axis lie under the middle
 * of the screen, and the higher one is nearer.
 */
#include "foundation/Extensions/CameraExtensions.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace engine;

namespace {

/// A camera above the ground looking down at a portrait screen, as on a stage.
class CameraExtensionsTest : public ::testing::Test {
protected:
    CameraExtensionsTest() {
        // Set before the camera is added; kCentre is the middle of this size and has to change
        // with it.
        Camera::SetDefaultTargetSize(720, 1280);
        SceneObject* o = SceneObject::Create("Main Camera");
        o->GetTransform().SetPositionAndRotation({0, 10, 0}, Quaternion::Euler(90, 0, 0));
        camera = o->AddComponent<Camera>();
    }

    // Puts a box on the camera's axis. It is 0.2 tall, so its upper face is 0.1 above y.
    BoxCollider* Box(float y, int layer, const char* name) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().Position({0, y, 0});
        o->Layer(layer);
        auto* box = o->AddComponent<BoxCollider>();
        box->Size({1, 0.2f, 1});
        return box;
    }

    static constexpr Vector3 kCentre{360, 640, 0};
    engine::testing::TestEngine test{0.02f};
    Camera* camera = nullptr;
};

TEST_F(CameraExtensionsTest, TheThreeFormsSeeTheSameHitsNearestFirst) {
    BoxCollider* top = Box(2, 0, "Top");
    BoxCollider* bottom = Box(0, 0, "Bottom");

    auto nearest = CameraExtensions::ScreenPointToRaycast(*camera, kCentre);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->collider, top);
    // The ray meets the upper face: 2 + 0.1.
    EXPECT_NEAR(nearest->point.y, 2.1f, 1e-4f);

    std::vector<RaycastHit> all = CameraExtensions::ScreenPointToRaycastAll(*camera, kCentre);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, top);
    EXPECT_EQ(all[1].collider, bottom);

    std::array<RaycastHit, 1> one;
    // The count is limited by the buffer, and with room for one hit the nearest is kept.
    EXPECT_EQ(CameraExtensions::ScreenPointToRaycastNonAlloc(*camera, kCentre, one), 1);
    EXPECT_EQ(one[0].collider, top);
    std::array<RaycastHit, 4> room;
    EXPECT_EQ(CameraExtensions::ScreenPointToRaycastNonAlloc(*camera, kCentre, room), 2);

    // The upper box begins 7.9 units below the camera, beyond the limit of 7.5.
    EXPECT_FALSE(CameraExtensions::ScreenPointToRaycast(*camera, kCentre, 7.5f)) << "max distance ends short";
    EXPECT_FALSE(CameraExtensions::ScreenPointToRaycast(*camera, {10, 10, 0})) << "a corner sees nothing";
}

TEST_F(CameraExtensionsTest, TheDefaultMaskSkipsTheIgnoreRaycastLayer) {
    // The skipped box is the nearer one, so a mask that let it through would change the result.
    Box(2, 2, "Ignored");
    BoxCollider* seen = Box(0, 0, "Seen");
    auto hit = CameraExtensions::ScreenPointToRaycast(*camera, kCentre);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, seen);
    EXPECT_EQ(CameraExtensions::ScreenPointToRaycastAll(*camera, kCentre).size(), 1u);

    // A mask has one bit per layer, so 1 << 2 admits layer 2 alone; asking for it explicitly makes
    // the box visible.
    auto onlyIgnored = CameraExtensions::ScreenPointToRaycast(*camera, kCentre, Mathf::Infinity, 1 << 2);
    ASSERT_TRUE(onlyIgnored);
    EXPECT_EQ(onlyIgnored->collider->GetSceneObject()->Name(), "Ignored");
}

TEST_F(CameraExtensionsTest, TriggersFollowTheGlobalSettingUnlessTheCallerSays) {
    Box(2, 0, "Trigger")->IsTrigger(true);
    EXPECT_TRUE(CameraExtensions::ScreenPointToRaycast(*camera, kCentre));
    // With no argument of its own, a cast follows this global switch, so the same call that hit a
    // line earlier now misses.
    Physics::QueriesHitTriggers(false);
    EXPECT_FALSE(CameraExtensions::ScreenPointToRaycast(*camera, kCentre));
    // -5 has all bits set except bit 2, the complement of 1 << 2, so layer 0 is included. Collide
    // then overrides the global switch for this one call.
    EXPECT_TRUE(CameraExtensions::ScreenPointToRaycast(*camera, kCentre, Mathf::Infinity, -5,
                                                       QueryTriggerInteraction::Collide));
}

}  // namespace

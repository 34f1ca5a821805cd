#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

/// A portrait screen looked at by the main camera from above, as on a stage: markers on their own layer lie on
/// the ground and walls stand on the default layer.
class CameraRayTest : public PhysicsTest {
protected:
    static constexpr int kMarkers = 9;

    CameraRayTest() {
        Layers::SetName(kMarkers, "DrawStartPoint");
        Camera::SetDefaultTargetSize(720, 1280);
        SceneObject* o = SceneObject::Create("Main Camera");
        o->Tag("MainCamera");
        o->GetTransform().SetPositionAndRotation({0, 10, 0}, Quaternion::Euler(90, 0, 0));
        camera = o->AddComponent<Camera>();
    }

    Camera* camera = nullptr;
};

TEST_F(CameraRayTest, ScreenPointRayHitsNearestBoxOnMaskedLayerOnly) {
    ASSERT_EQ(Camera::Main(), camera);
    // Straight below the screen's centre: a marker on top of a wall's footprint, and a wall under it.
    BoxCollider* marker = Box({0, 1.f, 0}, {1, 0.2f, 1}, kMarkers, "Marker");
    BoxCollider* wall = Box({0, 0, 0}, {2, 1, 2}, 0, "Wall");
    Ray ray = camera->ScreenPointToRay({360, 640, 0});
    uint32_t markers = LayerMask::GetMask("DrawStartPoint").value;

    auto hit = Physics::Raycast(ray, Mathf::Infinity, markers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, marker);
    EXPECT_NEAR(hit->point.y, 1.1f, 1e-4f);
    auto below = Physics::Raycast(ray, Mathf::Infinity, LayerMask::GetMask("Default").value);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->collider, wall);
    EXPECT_NEAR(below->point.y, 0.5f, 1e-4f);

    // A point near the top of the screen looks ahead of the camera and misses both.
    Ray off = camera->ScreenPointToRay({360, 1270, 0});
    EXPECT_FALSE(Physics::Raycast(off, Mathf::Infinity, markers | 1u));
    // The marker hides while its prisoner draws: a disabled or inactive marker is never hit.
    marker->Enabled(false);
    EXPECT_FALSE(Physics::Raycast(ray, Mathf::Infinity, markers));
    marker->Enabled(true);
    marker->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, Mathf::Infinity, markers));
}

}  // namespace

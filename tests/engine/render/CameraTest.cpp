/*
 * Checks the camera's mapping between world, viewport and screen points, its rays, and which
 * camera counts as the main one. Screen points are in pixels from the bottom left, with z as the
 * distance along the view. A null graphics device sets a 540 by 960 target, and the expected pixel
 * numbers follow from that size.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // The fixture's engine already exists when SetUp runs, so the size is set within it, before
    // any camera is made.
    void SetUp() override { Graphics::UseNull(540, 960); }
    Camera* Make(const Vector3& position, const Vector3& euler) {
        auto* o = SceneObject::Create("Camera");
        o->GetTransform().Position(position);
        o->GetTransform().EulerAngles(euler);
        return o->AddComponent<Camera>();
    }
    testing::TestEngine engine_;
};

TEST_F(CameraTest, Defaults_MatchTheSharedApi) {
    Camera* c = Make({}, {});
    EXPECT_FALSE(c->Orthographic());
    EXPECT_EQ(c->FieldOfView(), 60.0f);
    EXPECT_EQ(c->OrthographicSize(), 5.0f);
    EXPECT_EQ(c->NearClipPlane(), 0.3f);
    EXPECT_EQ(c->FarClipPlane(), 1000.0f);
    EXPECT_EQ(c->Viewport(), Rect(0, 0, 1, 1));
    EXPECT_EQ(c->CullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(c->PixelWidth(), 540);
    EXPECT_EQ(c->PixelHeight(), 960);
    EXPECT_FLOAT_EQ(c->Aspect(), 540.0f / 960.0f);
}

TEST_F(CameraTest, ScreenAndWorld_RoundTrip_ForBothProjectionsAndViewports) {
    struct Case {
        bool ortho;
        Rect viewport;
        Vector3 screen;
    };
    const Case cases[] = {
        {false, {0, 0, 1, 1}, {100, 700, 12}},
        {true, {0, 0, 1, 1}, {100, 700, 12}},
        {false, {0, 0.041871905f, 1, 0.9039409f}, {500, 60, 3}},
        {true, {0.25f, 0, 0.5f, 1}, {200, 10, 40}},
    };
    Camera* c = Make({1, 8, -6}, {40, 15, 0});
    for (const auto& k : cases) {
        c->Orthographic(k.ortho);
        // The points lie inside their viewports. In the last case the viewport spans x from 0.25 *
        // 540 = 135 to 405, and the point is at 200.
        c->Viewport(k.viewport);
        Vector3 world = c->ScreenToWorldPoint(k.screen);
        Vector3 back = c->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, k.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, k.screen.y, 1e-2f);
        EXPECT_NEAR(back.z, k.screen.z, 1e-3f);
        // z is the distance along the view.
        EXPECT_NEAR(Vector3::Dot(world - Vector3(1, 8, -6), c->GetSceneObject()->GetTransform().Forward()), k.screen.z,
                    1e-3f);
    }
}

TEST_F(CameraTest, Projection_MapsTheViewEdgesToTheScreenEdges) {
    Camera* c = Make({0, 0, -10}, {});
    c->Orthographic(true);
    c->OrthographicSize(5);
    // The orthographic size is half the view height, so y = 5 is the top edge at 960. x = 0 falls
    // on the centre, 540 / 2 = 270, and the depth is 0 - (-10) = 10.
    EXPECT_TRUE(c->WorldToScreenPoint({0, 5, 0}) == Vector3(270, 960, 10));
    EXPECT_TRUE(c->WorldToScreenPoint({0, -5, 0}) == Vector3(270, 0, 10));
    c->Orthographic(false);
    c->FieldOfView(90);
    // At distance 10 a 90 degree view reaches 10 up.
    EXPECT_TRUE(c->WorldToScreenPoint({0, 10, 0}) == Vector3(270, 960, 10));
    EXPECT_TRUE(c->WorldToViewportPoint({0, 0, 0}) == Vector3(0.5f, 0.5f, 10));
    // Points to the right (+x) land right of the centre: the world is left-handed.
    EXPECT_GT(c->WorldToScreenPoint({1, 0, 0}).x, 270);
}

TEST_F(CameraTest, ScreenPointToRay_GoesThroughThePoint) {
    Camera* c = Make({0, 10, -10}, {45, 0, 0});
    Ray centre = c->ScreenPointToRay({270, 480, 0});
    EXPECT_TRUE(centre.direction == c->GetSceneObject()->GetTransform().Forward());
    Ray corner = c->ScreenPointToRay({20, 30, 0});
    Vector3 p = corner.GetPoint(5);
    // A point on the ray must project back to the pixel the ray was made from, whatever the
    // distance; 5 is just one choice.
    Vector3 s = c->WorldToScreenPoint(p);
    EXPECT_NEAR(s.x, 20, 1e-2f);
    EXPECT_NEAR(s.y, 30, 1e-2f);
    c->Orthographic(true);
    // Orthographic rays are parallel: even near a corner the direction is the camera's forward,
    // and only the origin moves.
    EXPECT_TRUE(c->ScreenPointToRay({20, 30, 0}).direction == c->GetSceneObject()->GetTransform().Forward());
}

TEST_F(CameraTest, Main_IsTheFirstEnabledLiveCameraTaggedMainCamera) {
    Camera* untagged = Make({}, {});
    Camera* disabled = Make({}, {});
    disabled->GetSceneObject()->Tag("MainCamera");
    // Made before the main camera and tagged the same, so it would be found first if disabled
    // cameras counted.
    disabled->Enabled(false);
    Camera* main = Make({}, {});
    main->GetSceneObject()->Tag("MainCamera");
    EXPECT_EQ(Camera::Main(), main);
    // The two are the untagged camera and the main one; the disabled camera is not counted.
    EXPECT_EQ(Camera::AllCamerasCount(), 2);
    // With its object inactive the camera is still enabled itself, yet it no longer qualifies, and
    // the untagged one does not take its place.
    main->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    DestroyImmediate(main->GetSceneObject());
    disabled->Enabled(true);
    EXPECT_EQ(Camera::Main(), disabled);
    (void)untagged;
}

TEST_F(CameraTest, ScreenSize_FollowsThePlatformScreen) {
    Camera* c = Make({}, {});
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(c->PixelWidth(), 1080);
    EXPECT_EQ(c->PixelHeight(), 2340);
    // This call sets the platform screen too, as the height read from Screen shows, so the camera
    // and the screen keep one common size.
    Camera::SetDefaultTargetSize(300, 200);
    EXPECT_EQ(c->PixelWidth(), 300);
    EXPECT_EQ(Screen::Height(), 200);
}

}  // namespace
}  // namespace engine

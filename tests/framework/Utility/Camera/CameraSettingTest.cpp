#include "framework/Utility/Camera/CameraSetting.h"
#include "framework/Utility/Camera/VirtualCameraSetting.h"

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestEngine.h"

using namespace engine;
using MyLib::Utility::CameraSetting;
using MyLib::Utility::VirtualCameraSetting;

namespace {

Camera* FittedCamera(bool orthographic) {
    SceneObject* object = SceneObject::Create("Camera");
    object->SetActive(false);
    auto* camera = object->AddComponent<Camera>();
    camera->Orthographic(orthographic);
    object->AddComponent<CameraSetting>();
    object->SetActive(true);
    return camera;
}

TEST(CameraSettingTest, NarrowScreensWidenTheLensSoTheBaseWidthStaysVisible) {
    engine::testing::TestEngine test;
    struct Case {
        int w, h;
        float size;
        float fov;
    };
    const Case cases[] = {
        {1080, 1920, 9.6f, 60.0f},
        {1080, 2340, 9.6f * 0.5625f / (1080.0f / 2340.0f), 70.2639f},
        {1920, 1080, 9.6f, 60.0f},
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(FittedCamera(true)->OrthographicSize(), c.size, 1e-4f) << c.w << " x " << c.h;
        EXPECT_NEAR(FittedCamera(false)->FieldOfView(), c.fov, 1e-3f) << c.w << " x " << c.h;
    }
    Screen::SetSize(1080, 2340);
    Camera* camera = FittedCamera(true);
    auto* setting = camera->GetSceneObject()->GetComponent<CameraSetting>();
    EXPECT_FLOAT_EQ(setting->BaseOrthographicSize(), 9.6f);
    EXPECT_NEAR(setting->CameraOrthographicSize(), 11.7f, 1e-3f);
}

TEST(VirtualCameraSettingTest, FollowsTheMainCamerasProjection) {
    engine::testing::TestEngine test;
    Screen::SetSize(1080, 2340);
    SceneObject* mainObject = SceneObject::Create("Main Camera");
    mainObject->Tag("MainCamera");
    Camera* main = mainObject->AddComponent<Camera>();
    for (bool orthographic : {true, false}) {
        main->Orthographic(orthographic);
        SceneObject* object = SceneObject::Create("Virtual");
        object->SetActive(false);
        auto* virtualCamera = object->AddComponent<VirtualCamera>();
        object->AddComponent<VirtualCameraSetting>();
        object->SetActive(true);
        if (orthographic) {
            EXPECT_NEAR(virtualCamera->Lens().orthographicSize, 11.7f, 1e-3f);
            EXPECT_FLOAT_EQ(virtualCamera->Lens().fieldOfView, 60.0f);
        } else {
            EXPECT_NEAR(virtualCamera->Lens().fieldOfView, 70.2639f, 1e-3f);
            EXPECT_FLOAT_EQ(virtualCamera->Lens().orthographicSize, 5.0f);
        }
    }
}

}  // namespace

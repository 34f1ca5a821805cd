#include "framework/Utilities/DeviceOrientationChecker.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;

namespace {

class DeviceOrientationCheckerTest : public ::testing::Test {
protected:
    void Make(int w, int h) {
        Screen::SetSize(w, h);
        DesktopHost::Current().FollowScreenSize();
        SceneObject* object = SceneObject::Create("Orientation");
        object->SetActive(false);
        checker = object->AddComponent<DeviceOrientationChecker>();
        for (int i = 0; i < 3; ++i) {
            SceneObject* canvas = SceneObject::Create("Canvas");
            scalers.push_back(canvas->AddComponent<CanvasScaler>());
            scalers.back()->MatchWidthOrHeight(0.5f);
            checker->canvasScalerArray.emplace_back(scalers.back());
        }
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        checker->cameraArray.emplace_back(camera);
        checker->OnChangeDeviceOrientation().AddListener([this](DeviceOrientation o) { changes.push_back(o); });
        checker->OnChangeToDeviceOrientationPortrait().AddListener([this](DeviceOrientation) { ++portraits; });
        checker->OnChangeToDeviceOrientationLandscape().AddListener([this](DeviceOrientation) { ++landscapes; });
        object->SetActive(true);
    }
    void Sensor(DeviceOrientation o) { InputSystem::Current().SetDeviceOrientation(o); }

    engine::testing::TestEngine test;
    DeviceOrientationChecker* checker = nullptr;
    std::vector<CanvasScaler*> scalers;
    Camera* camera = nullptr;
    std::vector<DeviceOrientation> changes;
    int portraits = 0;
    int landscapes = 0;
};

TEST_F(DeviceOrientationCheckerTest, NarrowStartSetsMatchesLetterboxesAndRaisesOnce) {
    Sensor(DeviceOrientation::Portrait);
    Make(1080, 2340);
    test.RunFrame();
    EXPECT_FLOAT_EQ(scalers[0]->MatchWidthOrHeight(), 0.8214286f);
    EXPECT_FLOAT_EQ(scalers[1]->MatchWidthOrHeight(), 0.0f);
    EXPECT_FLOAT_EQ(scalers[2]->MatchWidthOrHeight(), 0.5f) << "a scaler without an entry keeps its match";
    EXPECT_EQ(camera->Viewport(), Rect(0, 0.041871905f, 1, 0.9039409f));
    EXPECT_EQ(changes, std::vector<DeviceOrientation>{DeviceOrientation::Portrait});
    EXPECT_EQ(portraits, 1);
    EXPECT_EQ(landscapes, 0);
    test.RunFrames(3);
    EXPECT_EQ(changes.size(), 1u) << "nothing changed";
}

TEST_F(DeviceOrientationCheckerTest, SixteenByNineLeavesScalersAndCamerasAlone) {
    Sensor(DeviceOrientation::Portrait);
    Make(1080, 1920);
    test.RunFrame();
    EXPECT_FLOAT_EQ(scalers[0]->MatchWidthOrHeight(), 0.5f);
    EXPECT_EQ(camera->Viewport(), Rect(0, 0, 1, 1));
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(DeviceOrientationCheckerTest, SensorReadingsResolveAgainstTheScreenShape) {
    Sensor(DeviceOrientation::Portrait);
    Make(1080, 2340);
    test.RunFrame();
    Sensor(DeviceOrientation::LandscapeRight);
    test.RunFrame();
    EXPECT_EQ(checker->DeviceOrientation(), DeviceOrientation::Portrait) << "landscape right on a tall screen";
    Sensor(DeviceOrientation::FaceUp);
    test.RunFrame();
    EXPECT_EQ(checker->DeviceOrientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(changes.size(), 1u);

    Screen::SetSize(2340, 1080);
    DesktopHost::Current().FollowScreenSize();
    test.RunFrame();
    EXPECT_EQ(checker->DeviceOrientation(), DeviceOrientation::LandscapeLeft) << "face up with a new size";
    EXPECT_EQ(camera->Viewport(), Rect(0.078817725f, 0, 0.84236455f, 1));
    EXPECT_EQ(landscapes, 1);
    Sensor(DeviceOrientation::LandscapeRight);
    test.RunFrame();
    EXPECT_EQ(checker->DeviceOrientation(), DeviceOrientation::LandscapeRight);
    EXPECT_EQ(changes.back(), DeviceOrientation::LandscapeRight);
    EXPECT_EQ(landscapes, 2);
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(DeviceOrientationCheckerTest, AHostOfTheOtherShapeIsTurned) {
    Sensor(DeviceOrientation::Portrait);
    Make(1080, 1920);
    test.RunFrame();
    EXPECT_FALSE(DesktopHost::Current().ForcedOrientation().has_value());
    DesktopHost::Current().DisplaySize(1920, 1080);
    test.RunFrame();
    ASSERT_TRUE(DesktopHost::Current().ForcedOrientation().has_value());
    EXPECT_EQ(*DesktopHost::Current().ForcedOrientation(), ScreenOrientation::LandscapeLeft);
}

}  // namespace

// Draws a canvas through the offscreen backend and checks the pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace engine::uitest {
namespace {

// The pixel checks read canvas units as screen pixels one to one, with the origin at the bottom
// left, so the rectangles below and the coordinates passed to GetPixel must change together with
// this size.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

// Swaps the null graphics backend for an offscreen one around each test, so that rendered pixels
// can be read back.
class UiRenderTest : public UiFixture {
protected:
    // The backend is chosen before the base fixture runs. If that fails, ASSERT leaves SetUp at
    // once and gtest skips the test body, so no test draws without a context.
    void SetUp() override {
        std::string error;
        // No skipping: a machine without working EGL must fail this test, not hide it.
        ASSERT_TRUE(Graphics::UseOffscreen(kWidth, kHeight, &error)) << "offscreen GL unavailable: " << error;
        UiFixture::SetUp();
        Screen::SetSize(kWidth, kHeight);
        auto* camObject = SceneObject::Create("Main Camera");
        camObject->GetTransform().Position({0, 0, -10});
        camera_ = camObject->AddComponent<Camera>();
        camera_->ClearFlags(CameraClear::SolidColor);
        camera_->BackgroundColor(kBackground);
    }
    // Runs even after a failed SetUp, and puts the null backend back for the tests that follow in
    // the same process.
    void TearDown() override { Graphics::UseNull(); }

    // Renders one frame and returns its picture. The end-of-frame callback fills the local shot by
    // reference, so it has to run within RunFrame; if it does not, the result is null. Changes
    // made to the scene between two calls show up in the second picture.
    std::unique_ptr<Texture2D> Capture() {
        std::unique_ptr<Texture2D> shot;
        RenderPipeline::Get().AtEndOfFrame([&] { shot = ScreenCapture::CaptureScreenshotAsTexture(); });
        engine_.RunFrame();
        return shot;
    }

    // Compares red, green and blue but not alpha. The tolerance of 0.04 is about ten steps of an
    // 8-bit channel, which leaves room for rounding.
    static bool IsColor(const Color& actual, const Color& expected, float tolerance = 0.04f) {
        return std::fabs(actual.r - expected.r) < tolerance && std::fabs(actual.g - expected.g) < tolerance &&
               std::fabs(actual.b - expected.b) < tolerance;
    }

    static constexpr Color kBackground{0.1f, 0.1f, 0.2f, 1};
    // Belongs to the "Main Camera" object; the fixture only borrows it.
    Camera* camera_ = nullptr;
};

TEST_F(UiRenderTest, CanvasWithImageLabelAndButton_DrawsEachWhereItsRectangleIs) {
    // A red banner at the top, the label across the middle, a blue button at the bottom.
    auto* banner = MakeImage("Banner", canvasObject_, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 60}});
    // Anchored to the full top edge, 20 narrower than the screen and 10 below its top: the banner
    // covers x 10 to 260 and y 410 to 470. Hence (135, 440) is red and (5, 440) is background.
    banner->Color(Color(0.9f, 0.1f, 0.1f, 1));
    // Centred on (135, 240) with size 240 by 60, the label covers x 15 to 255 and y 210 to 270,
    // the limits checked further down.
    auto* label = MakeRect("Label", canvasObject_, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 60}})
                      ->AddComponent<Text>();
    label->FontSize(40);
    label->Alignment(TextAnchor::MiddleCenter);
    label->Color(Color::White());
    label->SetText("LEVEL 12");
    auto* buttonImage = MakeImage("Button", canvasObject_, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {160, 60}});
    buttonImage->Color(Color(0.1f, 0.2f, 0.9f, 1));
    // The idle Button must not tint its image, since the pixel at (135, 60) is compared with the
    // same blue that was set above.
    buttonImage->GetSceneObject()->AddComponent<Button>();

    auto shot = Capture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), kWidth);
    EXPECT_TRUE(IsColor(shot->GetPixel(135, kHeight - 40), Color(0.9f, 0.1f, 0.1f))) << "banner";
    EXPECT_TRUE(IsColor(shot->GetPixel(5, kHeight - 40), kBackground)) << "left of the banner's inset";
    EXPECT_TRUE(IsColor(shot->GetPixel(135, 60), Color(0.1f, 0.2f, 0.9f))) << "button";
    EXPECT_TRUE(IsColor(shot->GetPixel(135, 100), kBackground)) << "above the button";
    EXPECT_TRUE(IsColor(shot->GetPixel(135, 300), kBackground)) << "between label and banner";

    // The label's glyphs: bright pixels only inside its rectangle, spread over most of its width.
    int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1, bright = 0;
    // These rows run from 100 to 399, between the button, which ends at 90, and the banner, which
    // starts at 410.
    for (int y = 100; y < kHeight - 80; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Green tells the white glyphs from the rest, as the background has only 0.1 of it.
            if (shot->GetPixel(x, y).g < 0.6f) continue;
            ++bright;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // Without a bright pixel the extents would keep their start values of 270 and -1, and the
    // checks against the label's edges would pass on nothing, so the count has to hold first.
    ASSERT_GT(bright, 300) << "glyphs drawn";
    EXPECT_GE(minX, 15);
    EXPECT_LE(maxX, 255);
    EXPECT_GT(maxX - minX, 150) << "eight characters at size 40 span most of the label";
    EXPECT_GE(minY, 210);
    EXPECT_LE(maxY, 270);
    EXPECT_GT(maxY - minY, 20) << "capital letters are about 29 pixels tall at size 40";

    // A transparent group hides its subtree; the background shows through.
    canvasObject_->AddComponent<CanvasGroup>()->Alpha(0);
    // The group sits on the canvas object itself, so its alpha reaches both the banner and the
    // button, and a new frame is needed to see it.
    auto hidden = Capture();
    EXPECT_TRUE(IsColor(hidden->GetPixel(135, 60), kBackground));
    EXPECT_TRUE(IsColor(hidden->GetPixel(135, kHeight - 40), kBackground));
}

TEST_F(UiRenderTest, OverlaysDrawBySortingOrder_AndAboveTheScene) {
    auto* under = MakeImage("Under", canvasObject_, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    under->Color(Color::Green());
    auto* topObject = SceneObject::Create("Top");
    // A second root canvas, so the order between the two images comes from the canvases and not
    // from siblings under one parent.
    auto* top = topObject->AddComponent<Canvas>();
    top->SortingOrder(1);
    // Anchored to the left half, x 0 to 135, so x 60 lies where the images overlap and x 200 where
    // only the green one is.
    MakeImage("Over", topObject, {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->Color(Color::Red());
    auto shot = Capture();
    EXPECT_TRUE(IsColor(shot->GetPixel(60, 240), Color::Red()));
    EXPECT_TRUE(IsColor(shot->GetPixel(200, 240), Color::Green()));
    // Now the full-screen green canvas is drawn later and covers the red half.
    top->SortingOrder(-1);
    shot = Capture();
    EXPECT_TRUE(IsColor(shot->GetPixel(60, 240), Color::Green()));
}

TEST_F(UiRenderTest, CameraAndWorldCanvases_AndWorldLabels_DrawThroughTheCamera) {
    camera_->Orthographic(true);
    camera_->OrthographicSize(2.4f);  // 480 pixels over 4.8 units
    canvas_->RenderMode(RenderMode::ScreenSpaceCamera);
    canvas_->WorldCamera(camera_);
    // The plane lies 5 units in front of the camera, yet the canvas still measures in screen
    // pixels: the 40 by 40 corner image covers 10 to 50 on both axes.
    canvas_->PlaneDistance(5);
    MakeImage("Corner", canvasObject_, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {40, 40}})->Color(Color::Green());

    auto* worldObject = SceneObject::Create("World Canvas");
    auto* world = worldObject->AddComponent<Canvas>();
    world->RenderMode(RenderMode::WorldSpace);
    world->WorldCamera(camera_);
    auto& worldRect = *world->GetRectTransform();
    worldRect.SizeDelta({100, 100});
    // 100 units of size times 0.01 make one world unit, which is 100 pixels here, so the sign
    // covers y 190 to 290 and the pixel at 300 is background.
    worldRect.LocalScale({0.01f, 0.01f, 0.01f});  // one unit square at the origin
    worldRect.Position({0, 0, 0});                // it was an overlay, placed on the screen, until now
    MakeImage("Sign", worldObject, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->Color(Color::Red());

    auto* labelObject = SceneObject::Create("World Label");
    labelObject->GetTransform().Position({0, 1.5f, 0});
    auto* label = labelObject->AddComponent<WorldText>();
    label->SetText("12");
    label->FontSize(40);
    label->CharacterSize(0.01f);  // 40 pixels, as on the screen
    label->FaceCamera(true);

    auto shot = Capture();
    EXPECT_TRUE(IsColor(shot->GetPixel(30, 30), Color::Green())) << "camera canvas corner";
    EXPECT_TRUE(IsColor(shot->GetPixel(5, 5), kBackground));
    EXPECT_TRUE(IsColor(shot->GetPixel(135, 240), Color::Red())) << "world canvas at the origin";
    EXPECT_TRUE(IsColor(shot->GetPixel(135, 240 + 60), kBackground)) << "the sign is one unit tall";
    int bright = 0;
    // At 100 pixels per unit, 1.5 units above the centre is row 240 + 150 = 390. The window around
    // it starts well above the red sign, whose red channel would otherwise count as bright.
    for (int y = 370; y < 420; ++y) {
        for (int x = 105; x < 165; ++x) bright += shot->GetPixel(x, y).r > 0.6f ? 1 : 0;
    }
    EXPECT_GT(bright, 80) << "the world label's glyphs around 1.5 units up";
}

}  // namespace
}  // namespace engine::uitest

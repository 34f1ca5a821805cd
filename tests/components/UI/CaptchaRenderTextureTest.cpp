/*
 * Tests capturing a camera's view into a new texture. The first test checks the texture's size,
 * format and mip setting, and that neither the camera's target nor the active render texture is
 * left set. The second checks that bad input gives null and a logged error.
 */
#include "components/UI/CaptchaRenderTexture.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

TEST(CaptchaRenderTextureTest, ReturnsANewTextureOfTheAskedShapeAndLeavesTheCameraAsItWas) {
    engine::testing::TestEngine test;
    SceneObject* object = SceneObject::Create("Capture");
    Camera* camera = object->AddComponent<Camera>();
    auto* capture = object->AddComponent<CaptchaRenderTexture>();
    auto texture = capture->CaptchaToTexture2D(64, 32, 24, true, false, TextureFormat::RGB24);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 32);
    EXPECT_EQ(texture->Format(), TextureFormat::RGB24);
    EXPECT_FALSE(texture->MipChain());
    // Both were null before the capture, so null here means the capture put them back.
    EXPECT_EQ(camera->TargetTexture(), nullptr);
    EXPECT_EQ(RenderTexture::Active(), nullptr);
}

TEST(CaptchaRenderTextureTest, WithoutACameraOrWithABadSizeItReportsAndReturnsNothing) {
    engine::testing::TestEngine test;
    // No camera is on this object, so the capture has nothing to render with.
    auto* bare = SceneObject::Create("Bare")->AddComponent<CaptchaRenderTexture>();
    EXPECT_EQ(bare->CaptchaToTexture2D(8, 8, 0, false, false, TextureFormat::RGBA32), nullptr);
    SceneObject* object = SceneObject::Create("Capture");
    object->AddComponent<Camera>();
    auto* capture = object->AddComponent<CaptchaRenderTexture>();
    EXPECT_EQ(capture->CaptchaToTexture2D(0, 8, 0, false, false, TextureFormat::RGBA32), nullptr);
    // The total over both calls: one for the absent camera and one for the zero width.
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 2);
}

}  // namespace

/*
 * Tests the outline filter in three stages: what exists as soon as the component is added, how a
 * blur pass scales its offsets, and what a whole post step leaves behind. No test runs a frame;
 * they call DoBlurPass and OnRenderImage directly. Results are read back from the mask camera and
 * from the properties set on the blur and halo materials, so no pixels are compared.
 */
#include "components/CameraFilters/OutlineFilter/OutlineFilter.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// The camera goes on first, so the filter finds it on its own object when it is added. The post
// step test later changes that same camera.
OutlineFilter* MakeFilter() {
    SceneObject* object = SceneObject::Create("Main Camera");
    object->AddComponent<Camera>();
    return object->AddComponent<OutlineFilter>();
}

TEST(OutlineFilterTest, WakeMakesADisabledMaskCameraChildAndHiddenMaterials) {
    engine::testing::TestEngine test;
    OutlineFilter* filter = MakeFilter();
    Camera* mask = filter->MaskCamera();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetSceneObject()->Name(), "OutlineRendererTextureCamera");
    EXPECT_EQ(mask->GetSceneObject()->GetTransform().Parent(), &filter->GetSceneObject()->GetTransform());
    EXPECT_FALSE(mask->Enabled());
    ASSERT_NE(filter->BlurMaterial(), nullptr);
    ASSERT_NE(filter->HaloMaterial(), nullptr);
    EXPECT_TRUE(filter->BlurMaterial()->Hidden());
    EXPECT_EQ(filter->BlurMaterial()->GetShader()->Name(), "Hidden/NOBRILib/Outline/Blur");
    EXPECT_EQ(filter->HaloMaterial()->GetShader()->Name(), "Hidden/NOBRILib/Outline/Halo");
    // Two cameras exist by now, the filter's and its mask child, but the disabled one is not
    // counted.
    EXPECT_EQ(Camera::AllCamerasCount(), 1) << "the mask camera renders only on request";
}

// The expected offset is direction * width * height / 1920. Width 3 at height 960 gives 3 * 0.5 =
// 1.5 along the direction, and z and w stay 0.
TEST(OutlineFilterTest, BlurSpreadScalesWithTheInputHeightAgainst1920) {
    engine::testing::TestEngine test;
    OutlineFilter* filter = MakeFilter();
    struct Case {
        float width;
        int height;
        Vector2 direction;
        Vector4 offsets;
    };
    const Case cases[] = {
        {1.0f, 1920, {0, 1}, {0, 1, 0, 0}},
        {1.0f, 1920, {1, 0}, {1, 0, 0, 0}},
        {1.0f, 960, {0, 1}, {0, 0.5f, 0, 0}},
        {3.0f, 960, {1, 0}, {1.5f, 0, 0, 0}},
    };
    // One filter serves all cases, and each pass overwrites _Offsets, so the vector has to be read
    // before the next pass.
    for (const auto& c : cases) {
        filter->width = c.width;
        RenderTexture input(64, c.height, 0);
        RenderTexture output(64, c.height, 0);
        filter->DoBlurPass(input, output, c.direction);
        const Vector4 got = filter->BlurMaterial()->GetVector("_Offsets");
        EXPECT_FLOAT_EQ(got.x, c.offsets.x) << c.width << " " << c.height;
        EXPECT_FLOAT_EQ(got.y, c.offsets.y) << c.width << " " << c.height;
        EXPECT_FLOAT_EQ(got.z, 0.0f);
        EXPECT_FLOAT_EQ(got.w, 0.0f);
    }
}

TEST(OutlineFilterTest, ThePostStepRendersTheLayerMaskOnBlackAndFeedsTheHalo) {
    engine::testing::TestEngine test;
    OutlineFilter* filter = MakeFilter();
    Camera* camera = filter->GetSceneObject()->GetComponent<Camera>();
    // A value set on the filter's camera after the mask camera was made; finding it on the mask
    // below shows that settings are copied during the post step and not just at creation.
    camera->FieldOfView(40.0f);
    // The mask is a bit set, not a layer number: this selects layer 8 alone.
    filter->outlineLayer = 1u << 8;
    filter->color = Color(1, 0, 0, 1);
    filter->cutOut = 0.25f;

    RenderTexture source(128, 256, 24);
    RenderTexture destination(128, 256, 24);
    filter->OnRenderImage(source, &destination);

    Camera* mask = filter->MaskCamera();
    EXPECT_FLOAT_EQ(mask->FieldOfView(), 40.0f) << "settings copied from the filter's camera";
    EXPECT_EQ(mask->ClearFlags(), CameraClear::SolidColor);
    EXPECT_EQ(mask->BackgroundColor(), Color(0, 0, 0, 1));
    EXPECT_EQ(mask->CullingMask(), 1u << 8);
    EXPECT_EQ(mask->TargetTexture(), nullptr) << "no pooled texture is left as its target";
    EXPECT_EQ(filter->HaloMaterial()->GetColor("_GlowColor"), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(filter->HaloMaterial()->GetFloat("_CutOut"), 0.25f);
    // _Offsets holds what the last blur pass wrote. A zero y with a positive x therefore shows
    // that the sideways pass comes after the vertical one; swapping them would fail here.
    const Vector4 offsets = filter->BlurMaterial()->GetVector("_Offsets");
    EXPECT_GT(offsets.x, 0.0f) << "the second pass blurs sideways";
    EXPECT_FLOAT_EQ(offsets.y, 0.0f);
}

}  // namespace

// Draws small scenes through the offscreen backend and checks the pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/PersistentData.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

class OffscreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // No skipping: a machine without working EGL must fail this test, not hide it.
        ASSERT_TRUE(Graphics::UseOffscreen(kWidth, kHeight, &error)) << "offscreen GL unavailable: " << error;
    }
    void TearDown() override { Graphics::UseNull(); }

    Camera* MakeCamera(const Vector3& position, const Vector3& target) {
        auto* o = SceneObject::Create("Camera");
        o->Tag("MainCamera");
        o->GetTransform().Position(position);
        o->GetTransform().LookAt(target);
        auto* cam = o->AddComponent<Camera>();
        cam->ClearFlags(CameraClear::SolidColor);
        cam->BackgroundColor(Color(0.1f, 0.1f, 0.2f, 1));
        return cam;
    }

    SceneObject* MakeMesh(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                          const Vector3& position, const Vector3& scale = Vector3::One()) {
        auto* o = SceneObject::Create(name);
        o->GetTransform().Position(position);
        o->GetTransform().LocalScale(scale);
        o->AddComponent<MeshFilter>()->SharedMesh(std::move(mesh));
        o->AddComponent<MeshRenderer>()->SharedMaterial(std::move(material));
        return o;
    }

    static std::shared_ptr<Material> Unlit(const Color& c) {
        auto m = std::make_shared<Material>("Unlit/Color");
        m->SetColor(c);
        return m;
    }

    static std::shared_ptr<Mesh> Fan(float radius, float angle, int quality) {
        std::vector<Vector3> v{{0, 0, 0}};
        for (int k = 0; k <= quality; ++k) {
            float theta = (angle / quality * k - angle / 2) * 3.14159265f / 180.f;
            v.emplace_back(radius * std::sin(theta), 0.f, radius * std::cos(theta));
        }
        std::vector<int> tris;
        for (int k = 1; k <= quality; ++k) tris.insert(tris.end(), {0, k, k + 1});
        auto m = std::make_shared<Mesh>();
        m->Vertices(std::move(v));
        m->Triangles(std::move(tris));
        m->RecalculateNormals();
        return m;
    }

    /// The captured picture's pixel under a world point.
    static Color PixelAt(const Texture2D& shot, const Camera& cam, const Vector3& world) {
        Vector3 s = cam.WorldToScreenPoint(world);
        return shot.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    testing::TempDir temp_{"render-test"};
    const std::filesystem::path dir_{temp_.Dir()};
    testing::TestEngine engine_;
};

void ExpectColor(const Color& actual, const Color& expected, const char* what, float tolerance = 0.03f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

TEST_F(OffscreenRenderTest, SmallScene_CapturedPng_ShowsEachObjectWhereTheCameraPutsIt) {
    Camera* cam = MakeCamera({0, 7, -7}, {0, 0, 0});
    const Color ground(0.3f, 0.6f, 0.3f), red(0.9f, 0.1f, 0.1f), blue(0.1f, 0.2f, 0.9f);
    MakeMesh("Ground", Mesh::CreatePrimitive(PrimitiveType::Cube), Unlit(ground), {0, -0.1f, 0}, {10, 0.2f, 10});
    MakeMesh("Red", Mesh::CreatePrimitive(PrimitiveType::Capsule), Unlit(red), {-1.5f, 1, 0});
    MakeMesh("Blue", Mesh::CreatePrimitive(PrimitiveType::Capsule), Unlit(blue), {1.5f, 1, 0});
    auto fanMaterial = std::make_shared<Material>("Unlit/Transparent");
    fanMaterial->SetColor(Color(1, 1, 0, 0.5f));
    MakeMesh("Fan", Fan(2.0f, 90.0f, 12), fanMaterial, {0, 0.05f, -3});
    auto* lineObject = SceneObject::Create("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0.1f, 2.5f}, {3, 0.1f, 2.5f}});
    line->StartWidth(0.4f);
    line->EndWidth(0.4f);
    line->StartColor(Color::White());
    line->EndColor(Color::White());

    ScreenCapture::CaptureScreenshot((dir_ / "scene.png").string());
    engine_.RunFrame();

    std::ifstream in(dir_ / "scene.png", std::ios::binary);
    ASSERT_TRUE(in) << "no screenshot written";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D shot;
    ASSERT_TRUE(shot.LoadImage(bytes));
    ASSERT_EQ(shot.Width(), kWidth);
    ASSERT_EQ(shot.Height(), kHeight);

    ExpectColor(PixelAt(shot, *cam, {-1.5f, 1, 0}), red, "red capsule");
    ExpectColor(PixelAt(shot, *cam, {1.5f, 1, 0}), blue, "blue capsule");
    ExpectColor(PixelAt(shot, *cam, {3.5f, 0, -1}), ground, "bare ground");
    ExpectColor(PixelAt(shot, *cam, {0, 0.05f, -2}), Color::Lerp(ground, Color(1, 1, 0), 0.5f), "fan over ground");
    ExpectColor(PixelAt(shot, *cam, {0, 0.1f, 2.5f}), Color::White(), "line");
    ExpectColor(shot.GetPixel(kWidth / 2, kHeight - 2), Color(0.1f, 0.1f, 0.2f), "background");
    // The fan's sector points at +z: beside its tip is plain ground.
    ExpectColor(PixelAt(shot, *cam, {-1.9f, 0.05f, -2.9f}), ground, "ground beside the fan");
}

TEST_F(OffscreenRenderTest, Cameras_DrawByDepth_IntoTheirViewports_WithTheirCullingMasks) {
    // A full-screen camera that sees only layer 0, and a later one over the left half that sees only layer 8.
    Camera* back = MakeCamera({0, 0, -5}, {0, 0, 0});
    back->Depth(5);
    back->CullingMask(1u << 0);
    back->BackgroundColor(Color(0, 0, 0, 1));
    Camera* front = MakeCamera({0, 0, -5}, {0, 0, 0});
    front->Depth(-1);
    front->CullingMask(1u << 8);
    front->BackgroundColor(Color(0, 0, 1, 1));
    front->Viewport(Rect(0, 0, 0.5f, 1));
    // Depth -1 draws first, so the depth-5 camera covers it: swap to make the half-view draw last.
    front->Depth(10);
    auto* a = MakeMesh("Seen by back", Mesh::CreatePrimitive(PrimitiveType::Quad), Unlit(Color::Red()), {0, 0, 0},
                       {20, 20, 1});
    a->Layer(0);
    auto* b = MakeMesh("Seen by front", Mesh::CreatePrimitive(PrimitiveType::Quad), Unlit(Color::Green()), {0, 0, 0},
                       {0.5f, 0.5f, 1});
    b->Layer(8);
    std::unique_ptr<Texture2D> shot;
    RenderPipeline::Get().AtEndOfFrame([&] { shot = ScreenCapture::CaptureScreenshotAsTexture(); });
    engine_.RunFrame();
    ASSERT_TRUE(shot);
    ExpectColor(shot->GetPixel(kWidth * 3 / 4, kHeight / 2), Color::Red(), "right half: only the back camera");
    ExpectColor(shot->GetPixel(5, 5), Color::Blue(), "left half: the front camera's clear");
    Vector3 centre = front->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, kWidth / 4.0f, 1.0f);
    ExpectColor(shot->GetPixel(static_cast<int>(centre.x), static_cast<int>(centre.y)), Color::Green(),
                "left half: layer 8 in the front camera's viewport");
}

TEST_F(OffscreenRenderTest, TransparentThings_DrawAfterOpaqueOnes_BackToFront) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    auto glass = std::make_shared<Material>("Unlit/Transparent");
    glass->SetColor(Color(1, 1, 1, 0.5f));
    // The transparent quad exists first and is nearer; the opaque one behind still shows through it.
    MakeMesh("Glass", Mesh::CreatePrimitive(PrimitiveType::Quad), glass, {0, 0, -1}, {4, 4, 1});
    MakeMesh("Wall", Mesh::CreatePrimitive(PrimitiveType::Quad), Unlit(Color(0, 0, 1)), {0, 0, 1}, {40, 40, 1});
    std::unique_ptr<Texture2D> shot;
    RenderPipeline::Get().AtEndOfFrame([&] { shot = ScreenCapture::CaptureScreenshotAsTexture(); });
    engine_.RunFrame();
    ExpectColor(PixelAt(*shot, *cam, {0, 0, -1}), Color(0.5f, 0.5f, 1.0f), "glass over the wall");
    ExpectColor(PixelAt(*shot, *cam, {6, 6, 1}), Color(0, 0, 1), "wall alone");
}

// Each half-transparent quad halves what lies behind it, so every order of drawing gives its own colour: only the
// farthest-first order gives the one expected here. Created nearest, farthest, middle; each colour pass below also
// names the wrong orders' results, so a sort by creation or front to back fails by a wide margin.
TEST_F(OffscreenRenderTest, SeveralTransparentThings_BlendFarthestFirst_WhateverOrderTheyWereMadeIn) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    auto glass = [](const Color& c) {
        auto m = std::make_shared<Material>("Unlit/Transparent");
        m->SetColor(Color(c.r, c.g, c.b, 0.5f));
        return m;
    };
    auto quad = Mesh::CreatePrimitive(PrimitiveType::Quad);
    MakeMesh("Near", quad, glass(Color::White()), {0, 0, -2}, {2, 2, 1});
    MakeMesh("Far", quad, glass(Color::Red()), {0, 0, 0}, {6, 6, 1});
    MakeMesh("Middle", quad, glass(Color::Green()), {0, 0, -1}, {4, 4, 1});
    MakeMesh("Wall", quad, Unlit(Color(0, 0, 1)), {0, 0, 1}, {40, 40, 1});
    std::unique_ptr<Texture2D> shot;
    RenderPipeline::Get().AtEndOfFrame([&] { shot = ScreenCapture::CaptureScreenshotAsTexture(); });
    engine_.RunFrame();
    ASSERT_TRUE(shot);
    // Wall (0, 0, 1), then red: (0.5, 0, 0.5), green: (0.25, 0.5, 0.25), white: (0.625, 0.75, 0.625).
    // Made order gives (0.375, 0.625, 0.25); nearest first gives (0.625, 0.375, 0.25).
    ExpectColor(PixelAt(*shot, *cam, {0, 0, -2}), Color(0.625f, 0.75f, 0.625f), "all three over the wall");
    // Above the nearest quad only the far and middle ones cover the wall; the other order gives (0.5, 0.25, 0.25).
    ExpectColor(PixelAt(*shot, *cam, {0, 1.7f, -1}), Color(0.25f, 0.5f, 0.25f), "far and middle over the wall");
}

// Parts sharing a mesh and a shader share a draw, each with its own place, scale, turn and colour; a material with
// values beyond its colour (here a tiling) draws only its own parts; transparent parts are never instanced.
TEST_F(OffscreenRenderTest, Instancing_PartsSharingAMeshShareADraw_EachInItsOwnPlaceAndColour) {
    Camera* cam = MakeCamera({0, 10, 0}, {0, 0, 0});
    auto* sun = SceneObject::Create("Sun");
    sun->GetTransform().Rotation(Quaternion::LookRotation({0, -1, 0}));
    sun->AddComponent<Light>();
    auto cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
    const Color colours[4] = {{0.6f, 0.1f, 0.1f}, {0.1f, 0.6f, 0.1f}, {0.1f, 0.2f, 0.6f}, {0.6f, 0.6f, 0.1f}};
    const Vector3 places[4] = {{-2, 0, 2}, {2, 0, 2}, {-2, 0, -2}, {2, 0, -2}};
    for (int i = 0; i < 4; ++i) {
        auto lit = std::make_shared<Material>("Standard");
        lit->SetColor(colours[i]);
        SceneObject* o = MakeMesh("Part", cube, lit, places[i], Vector3(1.0f + 0.5f * i, 1, 1));
        o->GetTransform().EulerAngles({0, 30.0f * i, 0});
    }
    auto tiled = std::make_shared<Material>("Standard");
    tiled->SetColor(Color(0.6f, 0.3f, 0.7f));
    tiled->MainTextureScale({2, 2});
    MakeMesh("Tiled", cube, tiled, {0, 0, 0});
    auto fan = std::make_shared<Material>("Unlit/Transparent");
    fan->SetColor(Color(1, 1, 1, 0.5f));
    MakeMesh("Glass", cube, fan, {0, 0, 3.5f}, {0.5f, 0.5f, 0.5f});
    MakeMesh("Glass", cube, fan, {0, 0, -3.5f}, {0.5f, 0.5f, 0.5f});
    std::unique_ptr<Texture2D> shot;
    RenderPipeline::Get().AtEndOfFrame([&] { shot = ScreenCapture::CaptureScreenshotAsTexture(); });
    engine_.RunFrame();
    // The four colour-only parts in one draw, the tiled one in its own, the two glass cubes merged by the batcher.
    EXPECT_EQ(RenderPipeline::Get().LastStats().drawCalls, 3);
    const float light = RenderSettings::AmbientLight().r + 1.0f;
    for (int i = 0; i < 4; ++i)
        ExpectColor(PixelAt(*shot, *cam, places[i]), colours[i] * light, "a part in its colour");
    ExpectColor(PixelAt(*shot, *cam, {0, 0, 0}), Color(0.6f, 0.3f, 0.7f) * light, "the tiled part");
    // The widest part reaches past its place along its own turned x axis; the first, unscaled, does not.
    const Vector3 reach = Quaternion::Euler(0, 90, 0) * Vector3(1.1f, 0, 0);
    ExpectColor(PixelAt(*shot, *cam, places[3] + reach), colours[3] * light, "the scaled, turned part");
    ExpectColor(PixelAt(*shot, *cam, places[0] + Vector3(0.8f, 0, 0)), Color(0.1f, 0.1f, 0.2f), "beside the first");
}

// A transparent shader takes its transform per draw, even when a material moves it into an opaque queue: each
// object still shows in its own place, each drawn on its own.
TEST_F(OffscreenRenderTest, ATransparentShaderInAnOpaqueQueue_DrawsEachObjectInItsPlace) {
    Camera* cam = MakeCamera({0, 10, 0}, {0, 0, 0});
    auto cube = Mesh::SharedPrimitive(PrimitiveType::Cube);
    auto moved = std::make_shared<Material>("Unlit/Transparent");
    moved->SetColor(Color(0.8f, 0.4f, 0.1f));
    moved->RenderQueue(RenderQueue::kGeometry);
    const Vector3 places[2] = {{-2, 0, 2}, {2, 0, -2}};
    for (const Vector3& place : places) MakeMesh("Moved", cube, moved, place);
    std::unique_ptr<Texture2D> shot;
    RenderPipeline::Get().AtEndOfFrame([&] { shot = ScreenCapture::CaptureScreenshotAsTexture(); });
    engine_.RunFrame();
    EXPECT_EQ(RenderPipeline::Get().LastStats().drawCalls, 2);
    for (const Vector3& place : places) ExpectColor(PixelAt(*shot, *cam, place), Color(0.8f, 0.4f, 0.1f), "a cube");
    ExpectColor(PixelAt(*shot, *cam, {0, 0, 0}), Color(0.1f, 0.1f, 0.2f), "between them");
}

// The other way round: a shader that reads its transform per instance, in a transparent queue through its
// material, draws each object on its own, in its place, beside the same mesh drawn instanced in the same frame.
TEST_F(OffscreenRenderTest, AnInstancedShaderInATransparentQueue_DrawsEachObjectInItsPlace) {
    Camera* cam = MakeCamera({0, 10, 0}, {0, 0, 0});
    auto cube = Mesh::SharedPrimitive(PrimitiveType::Cube);
    MakeMesh("Opaque", cube, Unlit(Color(0.1f, 0.6f, 0.1f)), {2, 0, 2});
    auto moved = Unlit(Color(0.8f, 0.4f, 0.1f));
    moved->RenderQueue(RenderQueue::kTransparent);
    const Vector3 places[2] = {{-2, 0, 2}, {2, 0, -2}};
    for (const Vector3& place : places) MakeMesh("Moved", cube, moved, place);
    std::unique_ptr<Texture2D> shot;
    RenderPipeline::Get().AtEndOfFrame([&] { shot = ScreenCapture::CaptureScreenshotAsTexture(); });
    engine_.RunFrame();
    engine_.RunFrame();
    ExpectColor(PixelAt(*shot, *cam, {2, 0, 2}), Color(0.1f, 0.6f, 0.1f), "the instanced cube");
    for (const Vector3& place : places) ExpectColor(PixelAt(*shot, *cam, place), Color(0.8f, 0.4f, 0.1f), "a cube");
    ExpectColor(PixelAt(*shot, *cam, {0, 0, 0}), Color(0.1f, 0.1f, 0.2f), "between them");
}

// Shared spheres that cover only a few pixels are drawn with fewer facets, so they share a draw of their own; a
// sphere drawn large keeps every facet. Each still shows in its own place and colour.
TEST_F(OffscreenRenderTest, SmallSharedSpheres_DrawCoarser_InTheirOwnDraw) {
    Camera* cam = MakeCamera({0, 10, 0}, {0, 0, 0});
    auto sphere = Mesh::SharedPrimitive(PrimitiveType::Sphere);
    const Color big(0.7f, 0.2f, 0.2f), small(0.2f, 0.7f, 0.2f);
    MakeMesh("Head", sphere, Unlit(big), {0, 0, 0}, {2, 2, 2});
    const Vector3 dots[2] = {{-2, 0, 2}, {2, 0, -2}};
    for (const Vector3& place : dots) MakeMesh("Eye", sphere, Unlit(small), place, {0.2f, 0.2f, 0.2f});
    std::unique_ptr<Texture2D> shot;
    RenderPipeline::Get().AtEndOfFrame([&] { shot = ScreenCapture::CaptureScreenshotAsTexture(); });
    engine_.RunFrame();
    EXPECT_EQ(RenderPipeline::Get().LastStats().drawCalls, 2);
    ExpectColor(PixelAt(*shot, *cam, {0, 0, 0}), big, "the large sphere");
    for (const Vector3& place : dots) ExpectColor(PixelAt(*shot, *cam, place), small, "a small sphere");
    ExpectColor(PixelAt(*shot, *cam, {-2, 0, -2}), Color(0.1f, 0.1f, 0.2f), "between them");

    // Brought close, the small ones are drawn with the large one again.
    cam->GetSceneObject()->GetTransform().Position({0, 3, 0});
    engine_.RunFrame();
    EXPECT_EQ(RenderPipeline::Get().LastStats().drawCalls, 1);
}

TEST_F(OffscreenRenderTest, Lighting_BrightensFacesTurnedToTheLight) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    auto* sun = SceneObject::Create("Sun");
    sun->GetTransform().Rotation(Quaternion::LookRotation({0, 0, 1}));  // shines along +z, onto the quad's face
    sun->AddComponent<Light>();
    auto lit = std::make_shared<Material>("Standard");
    lit->SetColor(Color(0.5f, 0.5f, 0.5f));
    MakeMesh("Lit", Mesh::CreatePrimitive(PrimitiveType::Quad), lit, {-1, 0, 0});
    auto* away = MakeMesh("Away", Mesh::CreatePrimitive(PrimitiveType::Quad), lit, {1, 0, 0});
    auto flipped = Mesh::CreatePrimitive(PrimitiveType::Quad);
    std::vector<Vector3> normals(4, Vector3(0, 0, 1));
    flipped->Normals(normals);
    away->GetComponent<MeshFilter>()->SharedMesh(flipped);
    std::unique_ptr<Texture2D> shot;
    RenderPipeline::Get().AtEndOfFrame([&] { shot = ScreenCapture::CaptureScreenshotAsTexture(); });
    engine_.RunFrame();
    const float ambient = RenderSettings::AmbientLight().r;
    ExpectColor(PixelAt(*shot, *cam, {-1, 0, 0}), Color(0.5f, 0.5f, 0.5f) * (ambient + 1.0f), "facing the light");
    ExpectColor(PixelAt(*shot, *cam, {1, 0, 0}), Color(0.5f, 0.5f, 0.5f) * ambient, "turned away");
}

TEST_F(OffscreenRenderTest, CameraIntoRenderTexture_ReadPixels_AndBlitThroughAMaterial) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    cam->Enabled(false);  // renders only on request
    cam->BackgroundColor(Color(1, 0, 0, 1));
    RenderTexture* target = RenderTexture::GetTemporary(64, 32, 16);
    cam->TargetTexture(target);
    EXPECT_EQ(cam->PixelWidth(), 64);
    cam->Render();
    Texture2D read(64, 32, TextureFormat::RGBA32, false);
    RenderTexture::Active(target);
    read.ReadPixels(Rect(0, 0, 64, 32), 0, 0);
    RenderTexture::Active(nullptr);
    ExpectColor(read.GetPixel(10, 10), Color::Red(), "camera's clear in its texture");

    // Half way between the rendered red and a white texture.
    Material lerp("Unlit/TextureLerp");
    lerp.SetTexture("_SubTex", Texture2D::WhiteTexture());
    lerp.SetFloat("_TexLerp", 0.5f);
    RenderTexture* out = RenderTexture::GetTemporary(64, 32);
    Graphics::Blit(target, out, &lerp);
    EXPECT_EQ(RenderTexture::Active(), out);
    read.ReadPixels(Rect(0, 0, 64, 32), 0, 0);
    RenderTexture::Active(nullptr);
    ExpectColor(read.GetPixel(30, 20), Color(1, 0.5f, 0.5f), "blend of both textures");
    RenderTexture::ReleaseTemporary(out);
    RenderTexture::ReleaseTemporary(target);
    EXPECT_EQ(RenderTexture::GetTemporary(64, 32, 16), target) << "a released texture is reused";
    RenderTexture::ReleaseTemporary(target);
}

TEST_F(OffscreenRenderTest, PostProcess_GetsTheRenderedImage_AndWritesTheScreen) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    cam->BackgroundColor(Color(0, 0, 1, 1));
    Material lerp("Unlit/TextureLerp");
    lerp.SetTexture("_SubTex", Texture2D::WhiteTexture());
    lerp.SetFloat("_TexLerp", 0.5f);
    int calls = 0;
    cam->AddPostProcess([&](RenderTexture& src, RenderTexture* dst) {
        ++calls;
        EXPECT_EQ(dst, nullptr) << "the last effect writes the screen";
        EXPECT_EQ(src.Width(), kWidth);
        Graphics::Blit(&src, dst, &lerp);
    });
    std::unique_ptr<Texture2D> shot;
    RenderPipeline::Get().AtEndOfFrame([&] { shot = ScreenCapture::CaptureScreenshotAsTexture(); });
    engine_.RunFrame();
    EXPECT_EQ(calls, 1);
    ExpectColor(shot->GetPixel(100, 100), Color(0.5f, 0.5f, 1), "blue rendered, then lightened by the effect");
}

TEST_F(OffscreenRenderTest, RenderWithShader_DrawsEveryObjectWithTheReplacement_IntoAMask) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    cam->Enabled(false);
    cam->BackgroundColor(Color(0, 0, 0, 1));
    MakeMesh("Outlined", Mesh::CreatePrimitive(PrimitiveType::Quad), Unlit(Color(0.2f, 0.3f, 0.4f)), {0, 0, 0});
    RenderTexture* mask = RenderTexture::GetTemporary(kWidth, kHeight, 16, RenderTextureFormat::R8);
    cam->TargetTexture(mask);
    cam->RenderWithShader(Shader::Find("Hidden/NOBRILib/Outline/FlatColor"), "");
    Texture2D read(kWidth, kHeight, TextureFormat::RGBA32, false);
    RenderTexture::Active(mask);
    read.ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
    RenderTexture::Active(nullptr);
    ExpectColor(PixelAt(read, *cam, {0, 0, 0}), Color(1, 0, 0), "object in the mask");
    ExpectColor(read.GetPixel(3, 3), Color(0, 0, 0), "nothing elsewhere");
    RenderTexture::ReleaseTemporary(mask);
}

}  // namespace
}  // namespace engine

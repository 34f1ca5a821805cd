/*
 * Draws a glow around the objects of chosen layers as a post-effect. Wake finds the shaders,
 * builds the blur and halo materials and adds a second, disabled camera under the filtered one.
 * For each image, that camera renders the chosen layers in a flat colour into a mask, two
 * directional passes blur the mask, and the halo material combines blurred and sharp masks over
 * the copied picture. The temporary textures live only within that one call.
 */
#include "components/CameraFilters/OutlineFilter/OutlineFilter.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "foundation/Extensions/ShaderExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<OutlineFilter, engine::Behaviour>(OutlineFilter::kTypeName)
                             .Field("color", &OutlineFilter::color)
                             .Field("width", &OutlineFilter::width)
                             .Field("cutOut", &OutlineFilter::cutOut)
                             .Field("outlineLayer", &OutlineFilter::outlineLayer)
                             .Done();

// Returns null after logging when the shader is not found, so callers must test the material
// before use.
std::unique_ptr<engine::Material> HiddenMaterial(const char* shaderName) {
    engine::Shader* shader = engine::Shader::Find(shaderName);
    if (!shader) {
        engine::Log::Error(std::string("OutlineFilter: no shader ") + shaderName);
        return nullptr;
    }
    return ShaderExtensions::CreateHiddenMaterial(*shader);
}

}  // namespace

void OutlineFilter::Wake() {
    _camera.Reset(GetSceneObject()->GetComponent<engine::Camera>());
    flatColorShader = engine::Shader::Find("Hidden/NOBRILib/Outline/FlatColor");
    if (!flatColorShader) engine::Log::Error("OutlineFilter: no shader Hidden/NOBRILib/Outline/FlatColor");
    blurMaterial = HiddenMaterial("Hidden/NOBRILib/Outline/Blur");
    haloMaterial = HiddenMaterial("Hidden/NOBRILib/Outline/Halo");

    if (_camera) {
        engine::SceneObject* maskObject = engine::SceneObject::Create("OutlineRendererTextureCamera");
        maskObject->GetTransform().SetParent(&_camera->GetSceneObject()->GetTransform(), false);
        auto* mask = maskObject->AddComponent<engine::Camera>();
        // Renders only when asked to, inside the post-effect.
        mask->Enabled(false);
        renderTextureCamera.Reset(mask);
    } else {
        engine::Log::Error(GetSceneObject()->Name() + ": OutlineFilter needs a camera.");
    }

    // Looked up once here, so that rendering needs no lookup by name.
    idOffsets = engine::Shader::PropertyToID("_Offsets");
    idGlowTex = engine::Shader::PropertyToID("_GlowTex");
    idGlowColor = engine::Shader::PropertyToID("_GlowColor");
    idCutOut = engine::Shader::PropertyToID("_CutOut");
}

void OutlineFilter::OnDestroy() {
    // The mask camera sits on an object of its own, which would outlive this component if only the
    // component were removed.
    if (renderTextureCamera) engine::Destroy(renderTextureCamera->GetSceneObject());
}

void OutlineFilter::DoBlurPass(engine::RenderTexture& input, engine::RenderTexture& output,
                               const engine::Vector2& direction) {
    if (!blurMaterial) return;
    // Keeps the glow in proportion at any resolution: width 2 on an input 960 high gives a spread
    // of 1.
    const float s = width * static_cast<float>(input.Height()) / 1920.0f;
    blurMaterial->SetVector(idOffsets, engine::Vector4(direction.x * s, direction.y * s, 0.0f, 0.0f));
    engine::Graphics::Blit(&input, &output, blurMaterial.get());
}

void OutlineFilter::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) {
    // Copied first, so a missing camera, shader or material leaves the picture without a glow
    // instead of no picture.
    engine::Graphics::Blit(&source, destination);
    engine::Camera* mask = renderTextureCamera.Get();
    if (!mask || !_camera || !flatColorShader || !blurMaterial || !haloMaterial) return;

    // Repeated for each image to follow changes of the main camera. It comes before the overrides
    // below, which it would otherwise overwrite.
    mask->CopyFrom(*_camera);
    mask->ClearFlags(engine::CameraClear::SolidColor);
    mask->BackgroundColor(engine::Color(0, 0, 0, 1));

    engine::RenderTexture* maskTexture =
        engine::RenderTexture::GetTemporary(source.Width(), source.Height(), 16, engine::RenderTextureFormat::R8);
    mask->TargetTexture(maskTexture);
    mask->CullingMask(outlineLayer);
    mask->RenderWithShader(flatColorShader, "");
    // Detached before the texture goes back to the pool, so the camera keeps no pointer to it.
    mask->TargetTexture(nullptr);

    engine::RenderTexture* first =
        engine::RenderTexture::GetTemporary(engine::Screen::Width(), engine::Screen::Height());
    engine::RenderTexture* second =
        engine::RenderTexture::GetTemporary(engine::Screen::Width(), engine::Screen::Height());
    // Vertical, then horizontal: two one-directional passes spread the mask both ways. The sharp
    // mask is left untouched because the halo needs it too.
    DoBlurPass(*maskTexture, *first, {0.0f, 1.0f});
    DoBlurPass(*first, *second, {1.0f, 0.0f});

    haloMaterial->SetTexture(idGlowTex, maskTexture);
    haloMaterial->SetColor(idGlowColor, color);
    haloMaterial->SetFloat(idCutOut, cutOut);
    engine::Graphics::Blit(second, destination, haloMaterial.get());
    // The halo material must not point at a pooled texture once it is handed back.
    haloMaterial->SetTexture(idGlowTex, static_cast<engine::Texture*>(nullptr));

    engine::RenderTexture::ReleaseTemporary(maskTexture);
    engine::RenderTexture::ReleaseTemporary(first);
    engine::RenderTexture::ReleaseTemporary(second);
}

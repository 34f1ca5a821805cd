#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>

/// A post-effect of its camera that draws a soft glow around every object of one layer.
class OutlineFilter : public engine::ImageEffect {
    ENGINE_TYPE_NAME("OutlineFilter")

public:
    /// One directional blur from input into output; the spread scales with the input height against 1920 pixels.
    void DoBlurPass(engine::RenderTexture& input, engine::RenderTexture& output, const engine::Vector2& direction);

    engine::Material* BlurMaterial() const { return blurMaterial.get(); }
    engine::Material* HaloMaterial() const { return haloMaterial.get(); }
    engine::Camera* MaskCamera() const { return renderTextureCamera.Get(); }

    void Wake() override;
    void OnDestroy() override;
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) override;

    engine::Color color = engine::Color::White();
    float width = 1.0f;
    float cutOut = 0.0f;
    uint32_t outlineLayer = 0;

private:
    engine::Shader* flatColorShader = nullptr;
    std::unique_ptr<engine::Material> haloMaterial;
    std::unique_ptr<engine::Material> blurMaterial;
    engine::Ptr<engine::Camera> _camera;
    engine::Ptr<engine::Camera> renderTextureCamera;
    int idOffsets = 0;
    int idGlowTex = 0;
    int idGlowColor = 0;
    int idCutOut = 0;
};

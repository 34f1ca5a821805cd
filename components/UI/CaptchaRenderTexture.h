#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

#include <memory>

/// Takes one picture of its camera into a new texture.
class CaptchaRenderTexture : public engine::Behaviour {
    ENGINE_TYPE_NAME("CaptchaRenderTexture")

public:
    /// The caller owns the texture; null when there is no camera or the size is not positive.
    std::unique_ptr<engine::Texture2D> CaptchaToTexture2D(int width, int height, int depth, bool linear, bool mipmap,
                                                          engine::TextureFormat format);

    void Wake() override;

private:
    engine::Ptr<engine::Camera> cam;
};

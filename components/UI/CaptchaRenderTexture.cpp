#include "components/UI/CaptchaRenderTexture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<CaptchaRenderTexture, engine::Behaviour>(CaptchaRenderTexture::kTypeName).Done();

}  // namespace

void CaptchaRenderTexture::Wake() { cam.Reset(GetSceneObject()->GetComponent<engine::Camera>()); }

std::unique_ptr<engine::Texture2D> CaptchaRenderTexture::CaptchaToTexture2D(int width, int height, int depth,
                                                                            bool linear, bool mipmap,
                                                                            engine::TextureFormat format) {
    if (!cam) {
        engine::Log::Error(GetSceneObject()->Name() + ": CaptchaRenderTexture needs a camera.");
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        engine::Log::Error("CaptchaRenderTexture: a capture needs a positive size.");
        return nullptr;
    }
    engine::RenderTexture target(width, height, depth);
    cam->TargetTexture(&target);
    cam->Render();

    auto texture = std::make_unique<engine::Texture2D>(target.Width(), target.Height(), format, mipmap, linear);
    engine::RenderTexture::Active(&target);
    texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(target.Width()), static_cast<float>(target.Height())), 0,
                        0, mipmap);
    texture->Apply();

    cam->TargetTexture(nullptr);
    engine::RenderTexture::Active(nullptr);
    target.Release();
    return texture;
}

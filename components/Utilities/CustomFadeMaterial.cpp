#include "components/Utilities/CustomFadeMaterial.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "foundation/Extensions/ActionExtensions.h"
#include "foundation/Extensions/BehaviourExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<CustomFadeMaterial, engine::Behaviour>(CustomFadeMaterial::kTypeName)
                             .Method("ChangeImmidiate", &CustomFadeMaterial::ChangeImmidiate)
                             .Done();

engine::Texture* TextureOf(engine::Sprite* sprite) { return sprite ? sprite->Texture() : nullptr; }

}  // namespace

CustomFadeMaterial::CustomFadeMaterial() : changeCallback(ActionExtensions::EmptyAction) {}

void CustomFadeMaterial::Wake() {
    material_TexLerp = engine::Shader::PropertyToID("_TexLerp");
    if (auto* image = GetComponent<engine::Image>()) material = image->Material();
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        spriteRenderer.Reset(renderer);
        material = renderer->Material();
    }
    if (!material) engine::Log::Error("CustomFadeMaterial needs a UI image or a sprite renderer on its object.");
}

void CustomFadeMaterial::OnDisable() {
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    auto pending = std::exchange(changeCallback, ActionExtensions::EmptyAction);
    pending();
}

void CustomFadeMaterial::Change(engine::Sprite* sprite, float duration) {
    Change(sprite, duration, ActionExtensions::EmptyAction);
}

void CustomFadeMaterial::Change(engine::Sprite* sprite, float duration, std::function<void()> callback) {
    if (!callback) callback = ActionExtensions::EmptyAction;
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    changeCallback = ActionExtensions::EmptyAction;
    if (!GetSceneObject()->ActiveInHierarchy() || !material) {
        Change(sprite);
        callback();
        return;
    }
    material->SetTexture("_SubTex", TextureOf(sprite));
    const float from = material->GetFloat(material_TexLerp);
    engine::Ptr<engine::Sprite> target(sprite);
    changeCallback = [this, target, callback = std::move(callback)] {
        changeCallback = ActionExtensions::EmptyAction;
        material->SetTexture("_MainTex", TextureOf(target.Get()));
        material->SetFloat(material_TexLerp, 0);
        if (auto* renderer = spriteRenderer.Get()) renderer->Sprite(target.Get());
        callback();
    };
    routine = BehaviourExtensions::CallLerpSmooth(
        *this, duration,
        [this, from](float l) { material->SetFloat(material_TexLerp, from + engine::Mathf::Clamp01(l) * (1 - from)); },
        [this] {
            auto end = changeCallback;
            end();
        });
}

void CustomFadeMaterial::ChangeImmidiate(engine::Sprite* sprite) {
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    changeCallback = ActionExtensions::EmptyAction;
    Change(sprite);
}

void CustomFadeMaterial::Change(engine::Sprite* sprite) {
    if (material) {
        material->SetTexture("_SubTex", TextureOf(sprite));
        material->SetTexture("_MainTex", TextureOf(sprite));
    }
    if (auto* renderer = spriteRenderer.Get()) renderer->Sprite(sprite);
}

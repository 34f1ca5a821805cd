#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/task/Routine.h"

namespace engine {
class Material;
class Sprite;
class SpriteRenderer;
}  // namespace engine

/// Cross-fades the picture of a UI image or a sprite renderer to a new sprite through a two-texture material
/// ("_MainTex" shown at "_TexLerp" 0, "_SubTex" at 1). On a UI image the material is the image's own, shared with
/// its other users; a sprite renderer (which wins when both are present) gets its own instance.
class CustomFadeMaterial : public engine::Behaviour {
    ENGINE_TYPE_NAME("CustomFadeMaterial")

public:
    CustomFadeMaterial();

    void Change(engine::Sprite* sprite, float duration);
    /// Interrupting one cross-fade with another drops the first one's callback.
    void Change(engine::Sprite* sprite, float duration, std::function<void()> callback);
    /// Stops the running cross-fade without its end step and swaps at once.
    void ChangeImmidiate(engine::Sprite* sprite);

    engine::Material* DrivenMaterial() const { return material; }

    void Wake() override;
    /// Finishes an interrupted cross-fade in its final state, callback included.
    void OnDisable() override;

private:
    void Change(engine::Sprite* sprite);

    int material_TexLerp = 0;
    engine::Material* material = nullptr;
    engine::RoutineHandle routine;
    engine::Ptr<engine::SpriteRenderer> spriteRenderer;
    std::function<void()> changeCallback;
};

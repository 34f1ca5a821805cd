/*
 * Recolours the sprite renderers below the object, at once or through a lerp routine. Both ways
 * share one routine handle, so at most one fade runs at a time.
 */
#include "components/Utilities/SpriteColorChanger.h"

#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Extensions/ActionExtensions.h"
#include "foundation/Extensions/BehaviourExtensions.h"
#include "foundation/Extensions/TransformExtensions.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<SpriteColorChanger, engine::Behaviour>(SpriteColorChanger::kTypeName).Done();

}  // namespace

void SpriteColorChanger::ChangeColor(const engine::Color& color) {
    // A fade left running would overwrite the new colour at its next step.
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    TransformExtensions::FindAllChildrensComponent<engine::SpriteRenderer>(
        *GetTransform(), [&color](engine::SpriteRenderer& r) { r.Color(color); });
}

void SpriteColorChanger::ChangeColorFade(const engine::Color& color, float duration) {
    ChangeColorFade(color, duration, ActionExtensions::EmptyAction);
}

void SpriteColorChanger::ChangeColorFade(const engine::Color& color, float duration, std::function<void()> callback) {
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    struct Entry {
        engine::Ptr<engine::SpriteRenderer> renderer;
        engine::Color from;
    };
    // The start colours are stored once, so a step is computed from them and not from the colour
    // the last step left.
    std::vector<Entry> entries;
    TransformExtensions::FindAllChildrensComponent<engine::SpriteRenderer>(
        *GetTransform(), [&entries](engine::SpriteRenderer& r) {
            entries.push_back({engine::Ptr(&r), r.Color()});
        });
    routine = BehaviourExtensions::CallLerp(
        *this, duration,
        [entries = std::move(entries), color](float t) {
            // Keeps the result between both colours: from 0.2 to 1.0 at k = 0.5 a channel is 0.2 +
            // 0.8 * 0.5 = 0.6.
            const float k = engine::Mathf::Clamp01(t);
            // A renderer destroyed during the fade is skipped.
            for (const Entry& e : entries) {
                if (auto* r = e.renderer.Get()) r->Color(e.from + (color - e.from) * k);
            }
        },
        ActionExtensions::OrEmpty(std::move(callback)));
}

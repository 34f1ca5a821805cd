#include "components/UI/SyncButtonColor.h"

#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/Extensions/BehaviourExtensions.h"
#include "foundation/Extensions/TransformExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<SyncButtonColor, engine::Behaviour>(SyncButtonColor::kTypeName)
                             .Method("ChangeInteractable", &SyncButtonColor::ChangeInteractable)
                             .Method("ChangeDefaultColor", &SyncButtonColor::ChangeDefaultColor)
                             .Method("ChangeDisabledColor", &SyncButtonColor::ChangeDisabledColor)
                             .Method("ImmediateChangeDisabledColor", &SyncButtonColor::ImmediateChangeDisabledColor)
                             .Done();

}  // namespace

void SyncButtonColor::Wake() {
    selectable.Reset(GetComponent<engine::Selectable>());
    if (!selectable || selectable->Transition() != engine::Transition::ColorTint) return;
    colorTint = true;
    fadeDuration = selectable->Colors().fadeDuration;
    TransformExtensions::FindAllChildrensComponent<engine::Graphic>(*GetTransform(), [this](engine::Graphic& g) {
        graphicDefaultColorMap.emplace_back(engine::Ptr<engine::Graphic>(&g), g.Color());
    });
    engine::Ptr<engine::Selectable> control = selectable;
    engine::Observable::EveryUpdate(*GetSceneObject())
        .Select([control](int64_t) { return control ? control->Interactable() : false; })
        .DistinctUntilChanged()
        .Skip(1)
        .Subscribe([this](bool interactable) { ChangeInteractable(interactable); })
        .AddTo(*this);
}

void SyncButtonColor::OnEnable() {
    if (IsColorTint() && !selectable->Interactable()) ImmediateChangeDisabledColor();
}

void SyncButtonColor::Start() {
    if (IsColorTint() && !selectable->Interactable()) ImmediateChangeDisabledColor();
}

bool SyncButtonColor::IsColorTint() const {
    return colorTint && selectable && selectable->Transition() == engine::Transition::ColorTint;
}

void SyncButtonColor::ImmediateChangeDisabledColor() {
    if (!selectable) return;
    const engine::Color disabled = selectable->Colors().disabledColor;
    for (auto& [graphic, color] : graphicDefaultColorMap) {
        if (auto* g = graphic.Get()) g->Color(color * disabled);
    }
}

void SyncButtonColor::ChangeInteractable(bool interactable) {
    StopAll();
    if (interactable) {
        ChangeDefaultColor();
    } else {
        ChangeDisabledColor();
    }
}

void SyncButtonColor::ChangeDefaultColor() {
    StopAll();
    for (auto& [graphic, color] : graphicDefaultColorMap) {
        if (auto* g = graphic.Get()) Fade(*g, g->Color(), color);
    }
}

void SyncButtonColor::ChangeDisabledColor() {
    if (!selectable) return;
    const engine::Color disabled = selectable->Colors().disabledColor;
    for (auto& entry : graphicDefaultColorMap) {
        if (auto* g = entry.first.Get()) Fade(*g, g->Color(), g->Color() * disabled);
    }
}

void SyncButtonColor::StopAll() {
    for (const auto& routine : routineList) BehaviourExtensions::SafeStopRoutine(*this, routine);
    routineList.clear();
}

void SyncButtonColor::Fade(engine::Graphic& graphic, const engine::Color& from, const engine::Color& to) {
    engine::Ptr<engine::Graphic> target(&graphic);
    routineList.push_back(BehaviourExtensions::CallLerpSmooth(*this, fadeDuration, [target, from, to](float t) {
        if (auto* g = target.Get()) g->Color(from + (to - from) * engine::Mathf::Clamp01(t));
    }));
}

#include "components/UI/SyncButtonPressedColor.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "foundation/Extensions/BehaviourExtensions.h"
#include "foundation/Extensions/TransformExtensions.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<SyncButtonPressedColor, engine::Behaviour>(SyncButtonPressedColor::kTypeName)
        .Field("fadeDuration", &SyncButtonPressedColor::fadeDuration)
        .Done();

}  // namespace

void SyncButtonPressedColor::Wake() {
    button.Reset(GetComponent<engine::Button>());
    isPressed = false;
    TransformExtensions::FindAllChildrensComponent<engine::Graphic>(*GetTransform(), [this](engine::Graphic& g) {
        syncGraphics.emplace_back(&g);
        graphic2DefaultColorMap.emplace_back(engine::Ptr<engine::Graphic>(&g), g.Color());
    });
}

engine::Color SyncButtonPressedColor::PressedColor() const {
    return button ? button->Colors().pressedColor : engine::Color::White();
}

void SyncButtonPressedColor::OnPointerDown(engine::PointerEventData&) {
    isPressed = true;
    ChangeColor(syncGraphics, PressedColor());
}

void SyncButtonPressedColor::OnPointerUp(engine::PointerEventData&) {
    isPressed = false;
    ToDefaultColor(syncGraphics);
}

void SyncButtonPressedColor::OnPointerEnter(engine::PointerEventData&) {
    if (isPressed) ChangeColor(syncGraphics, PressedColor());
}

void SyncButtonPressedColor::OnPointerExit(engine::PointerEventData&) {
    if (isPressed) ToDefaultColor(syncGraphics);
}

void SyncButtonPressedColor::ChangeColor(const Graphics& graphics, const engine::Color& syncedColor) {
    StopAll();
    for (const auto& graphic : graphics) {
        if (auto* g = graphic.Get()) Fade(*g, g->Color(), g->Color() * syncedColor);
    }
    ForgetRoutinesLater();
}

void SyncButtonPressedColor::ToDefaultColor(const Graphics& graphics) {
    StopAll();
    for (const auto& graphic : graphics) {
        engine::Graphic* g = graphic.Get();
        if (!g) continue;
        for (const auto& [recorded, color] : graphic2DefaultColorMap) {
            if (recorded.Get() == g) {
                Fade(*g, g->Color(), color);
                break;
            }
        }
    }
    ForgetRoutinesLater();
}

void SyncButtonPressedColor::StopAll() {
    for (const auto& routine : routineList) BehaviourExtensions::SafeStopRoutine(*this, routine);
    routineList.clear();
}

void SyncButtonPressedColor::Fade(engine::Graphic& graphic, const engine::Color& from, const engine::Color& to) {
    engine::Ptr<engine::Graphic> target(&graphic);
    routineList.push_back(BehaviourExtensions::CallLerpSmooth(*this, fadeDuration, [target, from, to](float t) {
        if (auto* g = target.Get()) g->Color(from + (to - from) * engine::Mathf::Clamp01(t));
    }));
}

// The fades end by themselves after fadeDuration; forgetting them then may also drop handles of fades started
// meanwhile, which then run to their end.
void SyncButtonPressedColor::ForgetRoutinesLater() {
    BehaviourExtensions::CallWaitForSeconds(*this, fadeDuration, [this] { routineList.clear(); });
}

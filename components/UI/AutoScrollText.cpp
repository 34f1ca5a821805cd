#include "components/UI/AutoScrollText.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/task/Waits.h"
#include "engine/ui/RectTransform.h"

namespace {

const bool kRegistered = engine::TypeBuilder<AutoScrollText, engine::Behaviour>(AutoScrollText::kTypeName)
                             .Field("speed", &AutoScrollText::speed)
                             .Done();

void SetAnchoredX(engine::RectTransform& rt, float x) { rt.AnchoredPosition({x, rt.AnchoredPosition().y}); }

void MoveLocalX(engine::RectTransform& rt, float dx) {
    engine::Vector3 p = rt.LocalPosition();
    p.x += dx;
    rt.LocalPosition(p);
}

}  // namespace

void AutoScrollText::Wake() {
    rectTransform.Reset(dynamic_cast<engine::RectTransform*>(GetTransform()));
    if (rectTransform)
        parentSizeX = rectTransform->ParentSize().x;
    else
        engine::Log::Error("AutoScrollText needs a rectangle transform.");
}

void AutoScrollText::OnEnable() {
    if (rectTransform) routine = engine::Routines::Start(*this, Scroll());
}

// Disabling alone would leave the routine running beside the one the next enable starts.
void AutoScrollText::OnDisable() { engine::Routines::Stop(routine); }

engine::Routine AutoScrollText::Scroll() {
    while (true) {
        engine::RectTransform* rt = rectTransform.Get();
        if (!rt) co_return;
        SetAnchoredX(*rt, parentSizeX);
        while (rt->AnchoredPosition().x > 0) {
            MoveLocalX(*rt, -3 * speed * engine::Time::DeltaTime());
            co_await engine::NextFrame{};
        }
        SetAnchoredX(*rt, 0);
        co_await engine::WaitSeconds{2.0f};
        while (rt->AnchoredPosition().x > -rt->Rect().width) {
            MoveLocalX(*rt, -speed * engine::Time::DeltaTime());
            co_await engine::NextFrame{};
        }
        co_await engine::WaitSeconds{0.5f};
    }
}

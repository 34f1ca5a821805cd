#include "components/Utilities/GaugeY.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<GaugeY, GaugeParent>(GaugeY::kTypeName).Field("gauge", &GaugeY::gauge).Done();

}  // namespace

void GaugeY::Initialize(float p) {
    if (gaugeSize < 0) {
        if (engine::RectTransform* bar = gauge.Get()) {
            gaugeSize = bar->SizeDelta().y;
            localPosition = bar->LocalPosition();
        }
    }
    GaugeParent::Initialize(p);
}

void GaugeY::UpdateGauge(float p) {
    percentage = p;
    engine::RectTransform* bar = gauge.Get();
    // Before the first Initialize there is no full size to scale, so the bar is left as it is.
    if (!bar || gaugeSize < 0) return;
    bar->SizeDelta({bar->SizeDelta().x, engine::Mathf::Clamp01(p) * gaugeSize});
    bar->LocalPosition(localPosition);
}

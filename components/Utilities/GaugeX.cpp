#include "components/Utilities/GaugeX.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<GaugeX, GaugeParent>(GaugeX::kTypeName).Field("gauge", &GaugeX::gauge).Done();

}  // namespace

void GaugeX::Initialize(float p) {
    if (gaugeSize < 0) {
        if (engine::RectTransform* bar = gauge.Get()) {
            gaugeSize = bar->SizeDelta().x;
            localPosition = bar->LocalPosition();
        }
    }
    GaugeParent::Initialize(p);
}

void GaugeX::UpdateGauge(float p) {
    percentage = p;
    engine::RectTransform* bar = gauge.Get();
    // Before the first Initialize there is no full size to scale, so the bar is left as it is.
    if (!bar || gaugeSize < 0) return;
    bar->SizeDelta({engine::Mathf::Clamp01(p) * gaugeSize, bar->SizeDelta().y});
    bar->LocalPosition(localPosition);
}

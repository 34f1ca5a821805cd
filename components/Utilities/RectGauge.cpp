#include "components/Utilities/RectGauge.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

void RectGauge::Initialize(float p) {
    if (gaugeSize < 0) {
        if (engine::RectTransform* bar = gauge.Get()) {
            gaugeSize = bar->SizeDelta()[axis_];
            localPosition = bar->LocalPosition();
        }
    }
    GaugeParent::Initialize(p);
}

void RectGauge::UpdateGauge(float p) {
    percentage = p;
    engine::RectTransform* bar = gauge.Get();
    // Before the first Initialize there is no full size to scale, so the bar is left as it is.
    if (!bar || gaugeSize < 0) return;
    engine::Vector2 size = bar->SizeDelta();
    size[axis_] = engine::Mathf::Clamp01(p) * gaugeSize;
    bar->SizeDelta(size);
    bar->LocalPosition(localPosition);
}

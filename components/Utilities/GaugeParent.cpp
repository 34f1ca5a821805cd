#include "components/Utilities/GaugeParent.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "foundation/Extensions/BehaviourExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<GaugeParent, engine::Behaviour>(GaugeParent::kTypeName)
                             .Method("Initialize", &GaugeParent::Initialize)
                             .Done();

}  // namespace

void GaugeParent::Initialize(float p) {
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    UpdateGauge(p);
}

void GaugeParent::GaugeAnimation(float toParcentage, float duration) {
    GaugeAnimation(percentage, toParcentage, duration);
}

void GaugeParent::GaugeAnimation(float fromPercentage, float toParcentage, float duration) {
    if (!GetSceneObject()->ActiveInHierarchy()) {
        UpdateGauge(toParcentage);
        return;
    }
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    routine = BehaviourExtensions::CallLerpSmooth(
        *this, duration,
        [this, fromPercentage, toParcentage](float t) {
            UpdateGauge(fromPercentage + engine::Mathf::Clamp01(t) * (toParcentage - fromPercentage));
        },
        [this, toParcentage] { UpdateGauge(toParcentage); });
}

#include "components/UI/TextWithCountUp.h"

#include "components/UI/CountUpIntLabel.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "foundation/Extensions/BehaviourExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<TextWithCountUp, engine::Text>(TextWithCountUp::kTypeName).Done();

}  // namespace

void TextWithCountUp::CountUpAnimation(const std::string& format, int oldCount, int count, float duration) {
    if (!GetSceneObject()->ActiveInHierarchy()) {
        SetText(engine::Format(format, count));
        return;
    }
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    routine = BehaviourExtensions::CallLerpSmooth(
        *this, duration,
        [this, format, oldCount, count](float t) {
            SetText(engine::Format(format, CountUp::IntAt(oldCount, count, t)));
        },
        [this, format, count] { SetText(engine::Format(format, count)); });
}

void TextWithCountUp::CountUpAnimation(const std::string& format, float oldCount, float count, float duration) {
    if (!GetSceneObject()->ActiveInHierarchy()) {
        SetText(engine::Format(format, count));
        return;
    }
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    routine = BehaviourExtensions::CallLerpSmooth(
        *this, duration,
        [this, format, oldCount, count](float t) {
            SetText(engine::Format(format, oldCount + engine::Mathf::Clamp01(t) * (count - oldCount)));
        },
        [this, format, count] { SetText(engine::Format(format, count)); });
}

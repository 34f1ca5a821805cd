#include "components/UI/TextWithCountUp.h"

#include "components/UI/CountUpLabel.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "foundation/Extensions/BehaviourExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<TextWithCountUp, engine::Text>(TextWithCountUp::kTypeName).Done();

}  // namespace

template <typename T, typename At>
void TextWithCountUp::Animate(const std::string& format, T count, float duration, At at) {
    if (!GetSceneObject()->ActiveInHierarchy()) {
        SetText(engine::Format(format, count));
        return;
    }
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    routine = BehaviourExtensions::CallLerpSmooth(
        *this, duration, [this, format, at](float t) { SetText(engine::Format(format, at(t))); },
        [this, format, count] { SetText(engine::Format(format, count)); });
}

void TextWithCountUp::CountUpAnimation(const std::string& format, int oldCount, int count, float duration) {
    Animate(format, count, duration, [oldCount, count](float t) { return CountUp::At(oldCount, count, t); });
}

void TextWithCountUp::CountUpAnimation(const std::string& format, float oldCount, float count, float duration) {
    Animate(format, count, duration, [oldCount, count](float t) { return CountUp::At(oldCount, count, t); });
}

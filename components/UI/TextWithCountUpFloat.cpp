#include "components/UI/TextWithCountUpFloat.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "foundation/Extensions/BehaviourExtensions.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<TextWithCountUpFloat, engine::Text>(TextWithCountUpFloat::kTypeName).Done();

}  // namespace

void TextWithCountUpFloat::ChangeValue(const std::string& format, float newValue) {
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    value = newValue;
    Write(format, newValue);
}

void TextWithCountUpFloat::CountUpAnimation(const std::string& format, float toValue, float duration) {
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    const float old = value;
    if (GetSceneObject()->ActiveInHierarchy()) {
        routine = _CountUpAnimation(format, old, toValue, duration);
        return;
    }
    routine = engine::RoutineHandle();
    value = toValue;
    Write(format, toValue);
}

engine::RoutineHandle TextWithCountUpFloat::_CountUpAnimation(const std::string& format, float old, float toValue,
                                                              float duration) {
    return BehaviourExtensions::CallLerpSmooth(*this, duration, [this, format, old, toValue](float t) {
        value = old + engine::Mathf::Clamp01(t) * (toValue - old);
        Write(format, value);
    });
}

void TextWithCountUpFloat::Write(const std::string& format, float n) { SetText(engine::Format(format, n)); }

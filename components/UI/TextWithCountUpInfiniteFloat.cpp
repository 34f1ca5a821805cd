#include "components/UI/TextWithCountUpInfiniteFloat.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "foundation/Extensions/BehaviourExtensions.h"

namespace {

using Label = TextWithCountUpInfiniteFloat;

const bool kRegistered = engine::TypeBuilder<Label, engine::Text>(Label::kTypeName)
                             .Field("isFloat", &Label::isFloat)
                             .Field("isChineseNumerals", &Label::isChineseNumerals)
                             .Field("decimalCount", &Label::decimalCount)
                             .Field("minUnitIndex", &Label::minUnitIndex)
                             .Done();

}  // namespace

void TextWithCountUpInfiniteFloat::ChangeValue(const std::string& format, const InfiniteFloat& newValue) {
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    value = newValue;
    Write(format, newValue);
}

void TextWithCountUpInfiniteFloat::CountUpAnimation(const std::string& format, const InfiniteFloat& toValue,
                                                    float duration) {
    BehaviourExtensions::SafeStopRoutine(*this, routine);
    const InfiniteFloat old = value;
    if (GetSceneObject()->ActiveInHierarchy()) {
        routine = _CountUpAnimation(format, old, toValue, duration);
        return;
    }
    routine = engine::RoutineHandle();
    value = toValue;
    Write(format, toValue);
}

engine::RoutineHandle TextWithCountUpInfiniteFloat::_CountUpAnimation(const std::string& format,
                                                                      const InfiniteFloat& old,
                                                                      const InfiniteFloat& toValue, float duration) {
    return BehaviourExtensions::CallLerpSmooth(*this, duration, [this, format, old, toValue](float t) {
        value = InfiniteFloat::Lerp(old, toValue, t);
        Write(format, value);
    });
}

std::string TextWithCountUpInfiniteFloat::TextOf(const InfiniteFloat& v) const {
    if (isFloat) return isChineseNumerals ? v.ToChineseNumerals() : v.ToString();
    return isChineseNumerals ? v.ToChineseNumeralsInt() : v.ToStringInt(decimalCount, minUnitIndex);
}

// Passed as text, so a format specifier in the item has no effect on the number.
void TextWithCountUpInfiniteFloat::Write(const std::string& format, const InfiniteFloat& n) {
    SetText(engine::Format(format, TextOf(n)));
}

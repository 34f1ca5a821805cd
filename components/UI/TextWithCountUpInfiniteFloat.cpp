#include "components/UI/TextWithCountUpInfiniteFloat.h"

#include "engine/core/Format.h"

namespace {

using Label = TextWithCountUpInfiniteFloat;

const bool kRegistered = engine::TypeBuilder<Label, engine::Text>(Label::kTypeName)
                             .Field("isFloat", &Label::isFloat)
                             .Field("isChineseNumerals", &Label::isChineseNumerals)
                             .Field("decimalCount", &Label::decimalCount)
                             .Field("minUnitIndex", &Label::minUnitIndex)
                             .Done();

}  // namespace

void TextWithCountUpInfiniteFloat::CountUpAnimation(const std::string& format, const InfiniteFloat& toValue,
                                                    float duration) {
    StartCount(format, toValue, duration, ActionExtensions::EmptyAction);
}

// Passed as text, so a format specifier in the item has no effect on the number.
std::string TextWithCountUpInfiniteFloat::TextOf(const std::string& format, const InfiniteFloat& n) const {
    if (isFloat) return engine::Format(format, isChineseNumerals ? n.ToChineseNumerals() : n.ToString());
    return engine::Format(format,
                          isChineseNumerals ? n.ToChineseNumeralsInt() : n.ToStringInt(decimalCount, minUnitIndex));
}

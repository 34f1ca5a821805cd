#include "components/UI/TextWithCountUpFloat.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<TextWithCountUpFloat, engine::Text>(TextWithCountUpFloat::kTypeName).Done();

}  // namespace

void TextWithCountUpFloat::CountUpAnimation(const std::string& format, float toValue, float duration) {
    StartCount(format, toValue, duration, ActionExtensions::EmptyAction);
}

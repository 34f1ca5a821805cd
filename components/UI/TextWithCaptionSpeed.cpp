#include "components/UI/TextWithCaptionSpeed.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<TextWithCaptionSpeed, TextWithCaptionSpeedParent>(TextWithCaptionSpeed::kTypeName).Done();

}  // namespace

void TextWithCaptionSpeed::UpdateText(const std::string& text, int displayCharacterCount) {
    SetText(text.substr(0, ByteOffsetOfUnits(text, displayCharacterCount)));
}

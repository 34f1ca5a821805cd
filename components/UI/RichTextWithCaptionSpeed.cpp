#include "components/UI/RichTextWithCaptionSpeed.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<RichTextWithCaptionSpeed, TextWithCaptionSpeedParent>(RichTextWithCaptionSpeed::kTypeName)
        .Done();

}  // namespace

void RichTextWithCaptionSpeed::UpdateText(const std::string& text, int displayCharacterCount) {
    const size_t cut = ByteOffsetOfUnits(text, displayCharacterCount);
    SetText(text.substr(0, cut) + "<color=#ffffff00>" + text.substr(cut) + "</color>");
}

#include "components/UI/ButtonWithText.h"

#include "engine/ui/Text.h"

namespace {

const bool kRegistered = engine::TypeBuilder<ButtonWithText, engine::Button>(ButtonWithText::kTypeName)
                             .Field("textObject", &ButtonWithText::textObject)
                             .Done();

}  // namespace

std::string ButtonWithText::text() const { return textObject ? textObject->GetText() : std::string(); }

void ButtonWithText::text(const std::string& value) {
    if (auto* label = textObject.Get()) label->SetText(value);
}

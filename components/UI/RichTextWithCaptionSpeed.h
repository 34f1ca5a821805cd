#pragma once

#include <string>

#include "components/UI/TextWithCaptionSpeedParent.h"

/// Reveals by drawing the rest of the text fully transparent, so that the layout of the whole text stays put.
class RichTextWithCaptionSpeed : public TextWithCaptionSpeedParent {
    ENGINE_TYPE_NAME("RichTextWithCaptionSpeed")

protected:
    void UpdateText(const std::string& currentText, int displayCharacterCount) override;
};

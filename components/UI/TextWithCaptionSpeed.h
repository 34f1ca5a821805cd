#pragma once

#include <string>

#include "components/UI/TextWithCaptionSpeedParent.h"

/// Reveals by showing the first characters only.
class TextWithCaptionSpeed : public TextWithCaptionSpeedParent {
    ENGINE_TYPE_NAME("TextWithCaptionSpeed")

protected:
    void UpdateText(const std::string& currentText, int displayCharacterCount) override;
};

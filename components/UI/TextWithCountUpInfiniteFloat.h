#pragma once

#include <string>

#include "components/UI/CountUpLabel.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "foundation/Utilities/InfiniteFloat.h"

/// A UI label showing a stored big number through a composite format, in the short form (K M B …) or the myriad
/// form (万 億 …), with or without decimals; set at once or counted from the number shown last.
class TextWithCountUpInfiniteFloat : public CountUpLabel<engine::Text, InfiniteFloat> {
    ENGINE_TYPE_NAME("TextWithCountUpInfiniteFloat")

public:
    void CountUpAnimation(const std::string& format, const InfiniteFloat& toValue, float duration);

    // The float short form is the number's default text: decimalCount and minUnitIndex act in the int form only.
    bool isFloat = true;
    bool isChineseNumerals = false;
    unsigned decimalCount = 1;
    int minUnitIndex = 3;

protected:
    std::string TextOf(const std::string& format, const InfiniteFloat& n) const override;
};

#pragma once

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/task/Routine.h"
#include "engine/ui/Text.h"
#include "foundation/Utilities/InfiniteFloat.h"

/// A UI label showing a stored big number through a composite format, in the short form (K M B …) or the myriad
/// form (万 億 …), with or without decimals; set at once or counted from the number shown last.
class TextWithCountUpInfiniteFloat : public engine::Text {
    ENGINE_TYPE_NAME("TextWithCountUpInfiniteFloat")

public:
    const InfiniteFloat& Value() const { return value; }

    void ChangeValue(const std::string& format, const InfiniteFloat& value);
    void CountUpAnimation(const std::string& format, const InfiniteFloat& toValue, float duration);

    // The float short form is the number's default text: decimalCount and minUnitIndex act in the int form only.
    bool isFloat = true;
    bool isChineseNumerals = false;
    unsigned decimalCount = 1;
    int minUnitIndex = 3;

private:
    engine::RoutineHandle _CountUpAnimation(const std::string& format, const InfiniteFloat& old,
                                            const InfiniteFloat& toValue, float duration);
    std::string TextOf(const InfiniteFloat& v) const;
    void Write(const std::string& format, const InfiniteFloat& n);

    InfiniteFloat value = InfiniteFloat::Zero();
    engine::RoutineHandle routine;
};

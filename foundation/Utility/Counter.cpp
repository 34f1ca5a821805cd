/*
 * Holds an integer between two bounds; Init, SetValue and AddValue all store through Clamp.
 */
#include "foundation/Utility/Counter.h"

namespace MyLib::Utility {

void Counter::Init(int value, int min, int max) {
    // Both bounds are set before the value, because Clamp reads them.
    min_ = min;
    max_ = max;
    value_ = Clamp(value);
}

void Counter::SetValue(int value) { value_ = Clamp(value); }

void Counter::AddValue(int value) { value_ = Clamp(static_cast<int64_t>(value_) + value); }

int Counter::Clamp(int64_t value) const {
    if (value < min_) return min_;
    if (value > max_) return max_;
    return static_cast<int>(value);
}

}  // namespace MyLib::Utility

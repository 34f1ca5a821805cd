#pragma once

#include <cstdint>

namespace MyLib::Utility {

/// A clamped integer. The lower bound is tested first, so with Min above Max a value below Min gives Min
/// and every other value gives Max.
class Counter {
public:
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }

    void Init(int value, int min, int max);
    void SetValue(int value);
    void AddValue(int value);

private:
    // A sum beyond the int range clamps rather than wraps.
    int Clamp(int64_t value) const;

    int min_ = 0;
    int max_ = 0;
    int value_ = 0;
};

}  // namespace MyLib::Utility

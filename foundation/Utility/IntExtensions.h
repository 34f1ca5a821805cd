#pragma once

#include "engine/core/Random.h"

#include <cstdint>
#include <span>
#include <string>

/// Parity, weighted index choice, digit picking and number texts on integers.
class IntExtensions {
public:
    static bool IsOdd(int value) { return !IsEven(value); }
    static bool IsEven(int value) { return (value & 1) == 0; }

    /// -1 or +1 from the engine's shared generator.
    static int RandomPlusMinus();
    /// An index drawn with the given weights, from a newly seeded generator; -1 when all weights are 0.
    /// Weights adding up to less than 0 (or beyond the int range) throw std::invalid_argument.
    static int RandomChooseRatio(std::span<const int> ratioArray);
    static int RandomChooseRatio(engine::RandomGenerator& rand, std::span<const int> ratioArray);

    /// The decimal digit at place i (1 = ones); negative for negative values, 0 beyond the value's digits.
    static int PickUp(int value, int i);

    /// Thousands grouped ("#,0").
    static std::string ToStringWithDigitCommas(int value);
    /// "mm:ss" of whole seconds; minutes are not limited to 59.
    static std::string ToTimeString(int value);
    /// Kanji numerals: 12345 gives 一万二千三百四十五; negatives give their plain digits.
    static std::string ToChineseNumerals(int64_t number);
    static std::string ToChineseNumerals(int number) { return ToChineseNumerals(static_cast<int64_t>(number)); }
    /// "999", "1.0k", "12.3k", "1.0M": the leading group, a point and decimalPoint digits of the next one (at
    /// most its three), cut rather than rounded, and the prefix. The same in every culture.
    static std::string ToMetricPrefix(uint64_t value, int decimalPoint = 1);
};

/*
 * Draws weighted indices, picks digits and writes integers as grouped, clock, kanji or metric
 * texts. The weighted choice without a generator seeds a new one and hands over to the other
 * overload, so both apply the same checks. The number texts work on decimal digits or grouped text
 * rather than on floating point, so no rounding enters.
 */
#include "foundation/Utility/IntExtensions.h"

#include "engine/core/Format.h"

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <stdexcept>

// The upper bound is exclusive, so the draw is 0 or 1 and maps to -1 or 1.
int IntExtensions::RandomPlusMinus() { return engine::Random::Range(0, 2) * 2 - 1; }

int IntExtensions::RandomChooseRatio(std::span<const int> ratioArray) {
    engine::RandomGenerator rand(std::random_device{}());
    return RandomChooseRatio(rand, ratioArray);
}

int IntExtensions::RandomChooseRatio(engine::RandomGenerator& rand, std::span<const int> ratioArray) {
    int64_t sum = 0;
    for (int ratio : ratioArray) sum += ratio;
    if (sum < 0) throw std::invalid_argument("The weights add up to less than zero");
    // The exclusive upper bound of the draw is sum + 1, which must itself fit an int.
    if (sum >= INT32_MAX) throw std::invalid_argument("The weights add up to more than an int holds");
    // Starting at 1 keeps zero weights from being chosen. With weights 2, 0, 3 a draw of 3 exceeds
    // 2 and becomes 1, passes the 0, and lands on index 2.
    int64_t a = rand.Range(1, static_cast<int>(sum) + 1);
    for (size_t i = 0; i < ratioArray.size(); ++i) {
        if (ratioArray[i] >= a) return static_cast<int>(i);
        a -= ratioArray[i];
    }
    return -1;
}

int IntExtensions::PickUp(int value, int i) {
    if (i <= 0) return 0;
    if (i == 1) return value % 10;
    // An int has ten digits; every place beyond them is 0.
    if (i > 10) return 0;
    // With i at most 10 the divisor ends at 1000000000, which fits an int; 4725 at place 3 gives
    // 4725 / 100 % 10 = 7.
    int divisor = 1;
    for (int k = 1; k < i; ++k) divisor *= 10;
    return value / divisor % 10;
}

std::string IntExtensions::ToStringWithDigitCommas(int value) { return engine::Format("{0:#,0}", value); }

std::string IntExtensions::ToTimeString(int value) { return engine::Format("{0:D2}:{1:D2}", value / 60, value % 60); }

std::string IntExtensions::ToChineseNumerals(int64_t number) {
    if (number < 0) return engine::ToString(number);
    if (number == 0) return "〇";
    static constexpr std::array<const char*, 10> kDigits{"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static constexpr std::array<const char*, 4> kPlaces{"", "十", "百", "千"};
    static constexpr std::array<const char*, 5> kGroups{"", "万", "億", "兆", "京"};
    std::string text;
    // Walks from the ones upwards and inserts each piece in front; k is the decimal place and k /
    // 4 its group of four digits.
    for (int k = 0; number > 0; ++k, number /= 10) {
        int digit = static_cast<int>(number % 10);
        if (k % 4 == 0) {
            // An int64 reaches group 4 (京) at most.
            if (number % 10000 != 0) text.insert(0, kGroups[static_cast<size_t>(k / 4)]);
            if (digit != 0) text.insert(0, kDigits[static_cast<size_t>(digit)]);
        } else if (digit == 1) {
            // A one before 十, 百 or 千 is not spoken: 110 gives 百十, while 10000 keeps its digit as
            // 一万.
            text.insert(0, kPlaces[static_cast<size_t>(k % 4)]);
        } else if (digit != 0) {
            text.insert(0, std::string(kDigits[static_cast<size_t>(digit)]) + kPlaces[static_cast<size_t>(k % 4)]);
        }
    }
    return text;
}

std::string IntExtensions::ToMetricPrefix(uint64_t value, int decimalPoint) {
    static constexpr std::array<const char*, 9> kPrefixes{"", "k", "M", "G", "T", "P", "E", "Z", "Y"};
    std::string s = engine::ToString(value, "#,0", engine::NumberCulture::Invariant());
    // Fewer than four characters means a value below 1000, which has no comma to search for.
    if (s.size() < 4) return s;
    size_t comma = s.find(',');
    size_t kept = static_cast<size_t>(std::clamp(decimalPoint, 0, 3));
    std::string head = s.substr(0, comma);
    if (kept > 0) head.append(1, '.').append(s, comma + 1, kept);
    // Each comma stands for one factor of 1000 and so selects the prefix: "12,345" has one, giving
    // "12.3k".
    auto groups = static_cast<size_t>(std::count(s.begin(), s.end(), ','));
    return engine::Format("{0}{1}", head, kPrefixes[std::min<size_t>(groups, 8)]);
}

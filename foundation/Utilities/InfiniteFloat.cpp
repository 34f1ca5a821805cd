/*
 * Implements a decimal number made of a float mantissa and a 64-bit power of ten, with its
 * arithmetic, series functions, conversions and display text. Arithmetic results go through
 * CreateInstance into ToShorten, which restores the normal range, so the operators combine
 * mantissas and indices freely and leave the tidying to it. Adding, subtracting or ordering two
 * such numbers first brings both to the larger index. Double operands are split into mantissa and
 * index before they are narrowed to float. The short text form relies on positive indices being
 * multiples of 3 when it picks a suffix.
 */
#include "foundation/Utilities/InfiniteFloat.h"

#include "foundation/Utility/FloatExtentions.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// Powers of ten go through double and back, as a float power function of base 10 does.
float Pow10(float exponent) { return static_cast<float>(std::pow(10.0, static_cast<double>(exponent))); }
// Exponents outside the float range give limits, not errors: -60 returns 0 and 60 returns
// infinity.
float Pow10(int64_t exponent) { return Pow10(static_cast<float>(exponent)); }

const std::array<std::string, 6> kUnit{"", "K", "M", "B", "T", "Q"};
// Entry k stands for 10^(4k), so 万 is 10^4 and the last unit 10^48. The table's size also enters
// the digit offset in MyriadText, so adding a unit shifts the text of numbers beyond the table.
const std::array<std::string, 13> kUnitC{"", "万", "億", "兆", "京", "垓", "秭", "穣", "溝", "澗", "正", "載", "極"};

std::string NumberText(float value, unsigned decimalCount) {
    return engine::ToString(value, "N" + std::to_string(decimalCount));
}

}  // namespace

// The initialiser does the work: it registers the two private fields as "value" and "index" while
// statics are initialised.
const bool InfiniteFloat::kRegistered = engine::TypeBuilder<InfiniteFloat>("InfiniteFloat")
                                            .Field("value", &InfiniteFloat::value_)
                                            .Field("index", &InfiniteFloat::index_)
                                            .Done();

InfiniteFloat::InfiniteFloat(float value, int64_t index) {
    // Division truncates toward 0, so r takes the sign of index: 5 at index 4 becomes 50 at 3,
    // while 5 at -4 becomes 0.5 at -3, which ToShorten brings back to 5 at -4.
    int64_t r = index - index / 3 * 3;
    value_ = Pow10(r) * value;
    index_ = index - r;
    ToShorten(value_, index_);
}

InfiniteFloat::InfiniteFloat(uint64_t value) {
    int64_t index = 0;
    // Thousands are divided off in integer arithmetic, dropping the low digits: 1234567890123
    // becomes 1234567 at index 6, then 1.234567 at 12 in ToShorten. Any division leaves at least
    // 1,000,000, about as many digits as a float can hold.
    while (value > 1000000000ULL) {
        value /= 1000;
        index += 3;
    }
    value_ = static_cast<float>(static_cast<double>(value));
    index_ = index;
    ToShorten(value_, index_);
}

InfiniteFloat InfiniteFloat::CreateInstance(float value, int64_t index) {
    InfiniteFloat result;
    ToShorten(value, index);
    result.value_ = value;
    result.index_ = index;
    return result;
}

void InfiniteFloat::ToShorten(float& value, int64_t& index) {
    float x = value;
    int64_t n = index;
    // Only the mantissa is replaced and the index stays, so an infinity of either sign at index 6
    // becomes 1e6.
    if (std::isinf(x)) {
        engine::Log::Warning("float value is Infinity.");
        x = 1.f;
    } else if (std::isnan(x)) {
        engine::Log::Warning("float value is NaN.");
        x = 1.f;
    }
    // Only positive indices are folded, 5 at index 2 becoming 500 at 0; a negative index may be
    // any integer.
    if (n > 0 && n % 3 != 0) {
        int64_t r = n % 3;
        x = Pow10(r) * x;
        n -= r;
    }
    bool done = false;
    if (x > 0.f) {
        // Runs before the other loops and may carry a negative index past 0: 5000 at -1 becomes 5
        // at 2, which the last fold turns into 500 at 0.
        while (x >= 1000.f) {
            x *= 0.001f;
            n += 3;
        }
        // Below index 0 surplus digits raise the index one by one and stop at 0: 50 at -1 becomes
        // 5 at 0.
        while (x >= 10.f && n < 0) {
            x *= 0.1f;
            n += 1;
        }
        // Steps of 3 keep a positive index on its multiple. 0.0005 at index 3 becomes 0.5 at 0
        // here, and the next loop makes that 5 at -1.
        while (x > 0.f && x < 1.f && n > 0) {
            x *= 1000.f;
            n -= 3;
        }
        while (x > 0.f && x < 1.f) {
            x *= 10.f;
            n -= 1;
        }
        // Without this the last fold would undo the loop above, turning 5 at -1 back into 0.5 at
        // 0.
        done = n <= 0;
    } else if (x < 0.f) {
        // Mirrors the positive branch. Thresholds must change in both, or a number and its
        // negation would normalise to different pairs.
        while (x <= -1000.f) {
            x *= 0.001f;
            n += 3;
        }
        while (x <= -10.f && n < 0) {
            x *= 0.1f;
            n += 1;
        }
        while (x < 0.f && x > -1.f && n > 0) {
            x *= 1000.f;
            n -= 3;
        }
        while (x < 0.f && x > -1.f) {
            x *= 10.f;
            n -= 1;
        }
        done = n <= 0;
    } else {
        // Zero has one index whatever it came with, so 5e30 - 5e30 leaves 0 at index 0, not at 30.
        n = 0;
        done = true;
    }
    // A negative index lifted past 0 lands here off the multiple of 3; the mantissa is left above 1000 then.
    if (!done && n % 3 != 0) {
        int64_t r = n % 3;
        x = Pow10(r) * x;
        n -= r;
    }
    value = x;
    index = n;
}

// Brings a double into float range before it is narrowed: 2.5e40, too large for a float, becomes
// 25 with index 39. The index is not folded to a multiple of 3 and zero keeps the index it came
// with; CreateInstance settles both afterwards.
void InfiniteFloat::ToShorten(double& value, int64_t& index) {
    double d = value;
    int64_t e = index;
    if (std::isinf(d)) {
        engine::Log::Warning("double value is Infinity.");
        d = 1.0;
    } else if (std::isnan(d)) {
        engine::Log::Warning("double value is NaN.");
        d = 1.0;
    } else if (d >= 0.0) {
        while (d >= 1000.0) {
            d *= 0.001;
            e += 3;
        }
        while (d > 0.0 && d < 1.0) {
            d *= 10.0;
            e -= 1;
        }
    } else {
        while (d <= -1000.0) {
            d *= 0.001;
            e += 3;
        }
        while (d < 0.0 && d > -1.0) {
            d *= 10.0;
            e -= 1;
        }
    }
    value = d;
    index = e;
}

InfiniteFloat operator+(const InfiniteFloat& a, const InfiniteFloat& b) {
    // The operand with the smaller index is scaled down, so the power of ten cannot overflow:
    // 1.5e6 + 500e3 is 1.5 + 500 × 10^-3, or 2 at index 6. An addend far below the other is lost
    // to float rounding; 1e12 + 1 stays 1e12.
    if (a.index_ > b.index_)
        return InfiniteFloat::CreateInstance(a.value_ + b.value_ * Pow10(b.index_ - a.index_), a.index_);
    if (a.index_ < b.index_)
        return InfiniteFloat::CreateInstance(a.value_ * Pow10(a.index_ - b.index_) + b.value_, b.index_);
    return InfiniteFloat::CreateInstance(a.value_ + b.value_, a.index_);
}

InfiniteFloat operator-(const InfiniteFloat& a, const InfiniteFloat& b) {
    if (a.index_ > b.index_)
        return InfiniteFloat::CreateInstance(a.value_ - b.value_ * Pow10(b.index_ - a.index_), a.index_);
    if (a.index_ < b.index_)
        return InfiniteFloat::CreateInstance(a.value_ * Pow10(a.index_ - b.index_) - b.value_, b.index_);
    return InfiniteFloat::CreateInstance(a.value_ - b.value_, a.index_);
}

InfiniteFloat operator*(const InfiniteFloat& a, const InfiniteFloat& b) {
    // The raw product may leave the normal range: 20e3 × 300e3 is 6000 at index 6, stored as 6 at
    // 9.
    return InfiniteFloat::CreateInstance(a.value_ * b.value_, a.index_ + b.index_);
}

InfiniteFloat operator/(const InfiniteFloat& a, const InfiniteFloat& b) {
    // A zero divisor makes the mantissa infinite or NaN, which normalising replaces: 5e6 / 0 gives
    // 1e6 and a warning.
    return InfiniteFloat::CreateInstance(a.value_ / b.value_, a.index_ - b.index_);
}

InfiniteFloat operator+(const InfiniteFloat& i, float f) {
    // The float is expressed at i's index first: 2e3 + 500 is 2 + 0.5 at index 3.
    return InfiniteFloat::CreateInstance(i.value_ + f * Pow10(-i.index_), i.index_);
}
InfiniteFloat operator+(float f, const InfiniteFloat& i) { return i + f; }
InfiniteFloat operator-(const InfiniteFloat& i, float f) {
    return InfiniteFloat::CreateInstance(i.value_ - f * Pow10(-i.index_), i.index_);
}
InfiniteFloat operator-(float f, const InfiniteFloat& i) {
    return InfiniteFloat::CreateInstance(f * Pow10(-i.index_) - i.value_, i.index_);
}
InfiniteFloat operator*(const InfiniteFloat& i, float f) {
    return InfiniteFloat::CreateInstance(i.value_ * f, i.index_);
}
InfiniteFloat operator*(float f, const InfiniteFloat& i) { return i * f; }
InfiniteFloat operator/(const InfiniteFloat& i, float f) {
    return InfiniteFloat::CreateInstance(i.value_ / f, i.index_);
}
InfiniteFloat operator/(float f, const InfiniteFloat& i) {
    // Dividing by 10^n negates the index: 1 / 2e3 is 0.5 at -3, normalised to 5 at -4.
    return InfiniteFloat::CreateInstance(f / i.value_, -i.index_);
}

// The double's own index e is added back after the mantissas are multiplied; the divisions below
// subtract or add it according to the side the double is on.
InfiniteFloat operator*(const InfiniteFloat& i, double d) {
    int64_t e = 0;
    InfiniteFloat::ToShorten(d, e);
    return InfiniteFloat::CreateInstance(i.value_ * static_cast<float>(d), i.index_ + e);
}
InfiniteFloat operator*(double d, const InfiniteFloat& i) { return i * d; }
InfiniteFloat operator/(const InfiniteFloat& i, double d) {
    int64_t e = 0;
    InfiniteFloat::ToShorten(d, e);
    return InfiniteFloat::CreateInstance(i.value_ / static_cast<float>(d), i.index_ - e);
}
InfiniteFloat operator/(double d, const InfiniteFloat& i) {
    int64_t e = 0;
    InfiniteFloat::ToShorten(d, e);
    return InfiniteFloat::CreateInstance(static_cast<float>(d) / i.value_, e - i.index_);
}

// Ranking by index first would put zero above 0.5 and -5000 above 1; the sign of the difference is the order.
bool operator>(const InfiniteFloat& a, const InfiniteFloat& b) { return (a - b).value_ > 0.f; }
// Operands whose scaled mantissas round to the same float count as equal here: >= and <= both
// hold, > and < both fail.
bool operator>=(const InfiniteFloat& a, const InfiniteFloat& b) { return (a - b).value_ >= 0.f; }
bool operator<(const InfiniteFloat& a, const InfiniteFloat& b) { return (a - b).value_ < 0.f; }
bool operator<=(const InfiniteFloat& a, const InfiniteFloat& b) { return (a - b).value_ <= 0.f; }

// Scaling by a positive power of ten keeps the order, so 2e3 > 1500 is tested as 2 > 1.5 without
// building or normalising a second number.
bool operator>(const InfiniteFloat& i, float f) { return i.value_ > f * Pow10(-i.index_); }
bool operator>=(const InfiniteFloat& i, float f) { return i.value_ >= f * Pow10(-i.index_); }
bool operator<(const InfiniteFloat& i, float f) { return i.value_ < f * Pow10(-i.index_); }
bool operator<=(const InfiniteFloat& i, float f) { return i.value_ <= f * Pow10(-i.index_); }
bool operator>(float f, const InfiniteFloat& i) { return f * Pow10(-i.index_) > i.value_; }
bool operator>=(float f, const InfiniteFloat& i) { return f * Pow10(-i.index_) >= i.value_; }
bool operator<(float f, const InfiniteFloat& i) { return f * Pow10(-i.index_) < i.value_; }
bool operator<=(float f, const InfiniteFloat& i) { return f * Pow10(-i.index_) <= i.value_; }

InfiniteFloat InfiniteFloat::Pow(int p) const {
    if (p == 0) return One();
    // Widened before negating, since the smallest int has no positive counterpart in int.
    int64_t count = p < 0 ? -static_cast<int64_t>(p) : p;
    InfiniteFloat result = CreateInstance(value_, index_);
    // Takes count - 1 multiplications, each normalised, so the cost grows linearly with p and a
    // mantissa cannot build up to overflow.
    for (int64_t k = 1; k < count; ++k) result = result * *this;
    return p > 0 ? result : 1.f / result;
}

// For a base that is not positive the result is 1, because Log returns Zero and the series of zero
// sums to One.
InfiniteFloat InfiniteFloat::Pow(float p) const { return (Log() * p).Exp(); }

InfiniteFloat InfiniteFloat::Log() const {
    if (value_ <= 0.f) {
        engine::Log::Warning("InfiniteFloat: the logarithm of a value that is not positive is taken as 0.");
        return Zero();
    }
    // Halving a number of thousands of digits down to 2 would take that many thousand steps (and overflow the
    // count); its decades are taken out as index × ln 10 first, the rest goes the usual way.
    constexpr int64_t kMaxHalvedIndex = 3000;
    if (index_ > kMaxHalvedIndex) {
        // The inner call has index 0, so it recurses only once: for 5e6000 it adds ln 5 to 6000 ×
        // ln 10.
        return CreateInstance(value_, 0).Log() + InfiniteFloat(static_cast<uint64_t>(index_)) * 2.302585092994046;
    }
    InfiniteFloat x = *this;
    int n = 0;
    // The series in y = x - 1 converges only for y up to 1, so x is halved to 2 or below and each
    // halving is repaid as ln 2 at the end. For 6: 6, 3, 1.5 gives n = 2 and ln 1.5 + 2 ×
    // 0.6931472, about 1.792.
    while (x > 2.f) {
        x = x / 2.f;
        ++n;
    }
    InfiniteFloat y = x - 1.f;
    InfiniteFloat s = y;
    for (int k = 2; k <= 49; ++k) {
        InfiniteFloat t = y.Pow(k) / static_cast<float>(k);
        // The series of ln(1 + y) alternates: odd powers are added, even ones subtracted.
        s = (k % 2 == 1) ? s + t : s - t;
    }
    return s + static_cast<float>(n) * 0.6931472f;
}

InfiniteFloat InfiniteFloat::Exp() const {
    // The terms for k = 0 and 1 are 1 and the number itself, so the loop starts at 2. Terms begin
    // to shrink only once k exceeds the number's size, so the fixed cut suits inputs well below
    // 50.
    InfiniteFloat s = One() + *this;
    for (uint32_t k = 2; k <= 50; ++k) s = s + Pow(static_cast<int>(k)) / Factorial(k);
    return s;
}

// 0 gives One, as the loop does not run. Exp needs the wide type here, because 35! already exceeds
// the float range.
InfiniteFloat InfiniteFloat::Factorial(uint32_t i) {
    InfiniteFloat result = One();
    for (uint32_t k = 1; k <= i; ++k) result = result * static_cast<float>(k);
    return result;
}

InfiniteFloat InfiniteFloat::Sqrt() const {
    if (value_ < 0.f) return Zero();
    float root = std::sqrt(value_);
    if (index_ % 2 == 0) return CreateInstance(root, index_ / 2);
    // An odd index is 2h + 1, so the root gains a factor √10 at index h: 4e3 gives 2 × 31.62,
    // about 63.2. The shift rounds down for negatives too: -3 gives -2, where division would give
    // -1 and a root ten times too large.
    return CreateInstance(root, 0) * CreateInstance(3.1622777f, index_ >> 1);
}

InfiniteFloat InfiniteFloat::Floor() const {
    // From index 6 the magnitude is at least a million and the number is returned unchanged. Below
    // that it rounds toward negative infinity, so -2.5 gives -3.
    if (index_ <= 5) return CreateInstance(std::floor(value_ * Pow10(index_)), 0);
    return CreateInstance(value_, index_);
}

int InfiniteFloat::FloorToInt() const {
    InfiniteFloat f = Floor();
    // A huge index makes this infinite, which the range tests below turn into the int limits
    // before the cast, undefined for such values, is reached.
    float x = f.value_ * Pow10(f.index_);
    if (std::isnan(x)) return 0;
    // 2^31 is exact in float; anything at or above it does not fit.
    if (x >= 2147483648.f) return std::numeric_limits<int>::max();
    // -2^31 itself fits an int, hence the strict comparison.
    if (x < -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

// Not clamped like the integer conversions: 1e60 comes back as infinity and 1e-60 as 0.
float InfiniteFloat::ToFloat() const { return value_ * Pow10(index_); }

uint64_t InfiniteFloat::ToULong() const {
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    auto toInteger = [](float x) -> uint64_t {
        if (std::isnan(x) || x <= 0.f) return 0;
        if (x >= 18446744073709551616.f) return kMax;
        return static_cast<uint64_t>(x);
    };
    if (index_ <= 6) return toInteger(value_ * Pow10(index_));
    // Six decades are taken in float and the rest in integer steps of ten: 1.5e9 becomes 1500000,
    // then three steps give 1500000000. A zero ends the loop at once, and the overflow test ends
    // it within about twenty steps however large the index is.
    uint64_t result = toInteger(value_ * 1000000.f);
    for (int64_t k = 6; k < index_ && result != 0; ++k) {
        if (result > kMax / 10) return kMax;
        result *= 10;
    }
    return result;
}

InfiniteFloat InfiniteFloat::Lerp(const InfiniteFloat& a, const InfiniteFloat& b, float t) { return a + (b - a) * t; }

std::string InfiniteFloat::ToString() const { return ShortText(kUnit, false, 1, 3); }
std::string InfiniteFloat::ToString(std::span<const std::string> unit) const { return ShortText(unit, false, 1, 3); }
std::string InfiniteFloat::ToString(unsigned decimalCount, int minIndex) const {
    return ShortText(kUnit, false, decimalCount, minIndex);
}
std::string InfiniteFloat::ToStringInt(unsigned decimalCount, int minIndex) const {
    return ShortText(kUnit, true, decimalCount, minIndex);
}

std::string InfiniteFloat::ToChineseNumerals() const { return MyriadText("{0:F1}", kUnitC, kUnitC.back(), false); }
std::string InfiniteFloat::ToChineseNumerals(std::span<const std::string> unit, const std::string& lastUnit) const {
    return MyriadText("{0:F1}", unit, lastUnit, false);
}
std::string InfiniteFloat::ToChineseNumeralsInt() const { return MyriadText("{0:F0}", kUnitC, kUnitC.back(), true); }
std::string InfiniteFloat::ToChineseNumeralsInt(std::span<const std::string> unit, const std::string& lastUnit) const {
    return MyriadText("{0:F0}", unit, lastUnit, true);
}

std::string InfiniteFloat::ShortText(std::span<const std::string> unit, bool isInt, unsigned decimalCount,
                                     int minIndex) const {
    const float v = value_;
    const int64_t i = index_;
    float a = v;
    int64_t p = i;
    // a and p hold the number with one digit before the point, 250e3 becoming 2.5 and 5. minIndex
    // is compared with p, so the switch to suffixes can fall on any decade, not just every third.
    while (a >= 10.f || a <= -10.f) {
        a *= 0.1f;
        p += 1;
    }
    if (p < minIndex) {
        if (i < 0) {
            if (isInt) return "0";
            return engine::Format("{0:F2}e{1}", FloatExtentions::Floor(v, 2), i);
        }
        float x = v * Pow10(i);
        if (isInt) return engine::Format("{0:N0}", FloatExtentions::Floor(x, 1));
        return NumberText(FloatExtentions::Floor(x, decimalCount), decimalCount);
    }
    // A negative index reaches here only with a negative minIndex; it takes the empty unit like -1 and -2 do.
    int64_t q = i < 0 ? 0 : i / 3;
    // The suffix goes with the unreduced mantissa, so 250 at index 3 is 250.0K. Beyond the table,
    // or with an empty one, the reduced pair is written instead: 250 at 18 becomes 2.5e20.
    if (q < static_cast<int64_t>(unit.size())) {
        return engine::Format("{0}{1}", NumberText(FloatExtentions::Floor(v, decimalCount), decimalCount),
                              unit[static_cast<size_t>(q)]);
    }
    return engine::Format("{0}e{1}", NumberText(FloatExtentions::Floor(a, decimalCount), decimalCount), p);
}

// zeroIndexFormat shapes only numbers written without a unit; those with one keep a decimal in the
// Int variants too. isInt itself matters only for negative indices.
std::string InfiniteFloat::MyriadText(const char* zeroIndexFormat, std::span<const std::string> unit,
                                      const std::string& lastUnit, bool isInt) const {
    const float v = value_;
    const int64_t i = index_;
    if (i == 0) return engine::Format(zeroIndexFormat, FloatExtentions::Floor(v, 1));
    if (i < 0) {
        if (isInt) return engine::Format(zeroIndexFormat, 0);
        // Numbers below 1 are written plainly, as at index 0, rather than against the last unit.
        return engine::Format(zeroIndexFormat, FloatExtentions::Floor(v * Pow10(i), 1));
    }
    int64_t g = i / 4;
    int64_t r = i % 4;
    float b = v;
    if (std::fabs(v) >= 10.f) {
        // Digits moved out of the mantissa go into r, and each full four of them advance the unit:
        // 250 at index 6 starts with g = 1, r = 2, reaches 2.5 with r = 4, and ends as g = 2, r =
        // 0, or 2.5億.
        do {
            b *= 0.1f;
            r += 1;
        } while (std::fabs(b) >= 10.f);
        while (r >= 4) {
            r -= 4;
            g += 1;
        }
    }
    if (g >= static_cast<int64_t>(unit.size())) {
        float m = v;
        int64_t e = i;
        while (std::fabs(m) >= 10.f) {
            m *= 0.1f;
            e += 1;
        }
        // The offset counts the digits of the built-in table, whatever table was passed.
        constexpr int64_t kLastDigits = 4 * static_cast<int64_t>(kUnitC.size()) - 1;
        return engine::Format("{0:F2}{1}+{2}", FloatExtentions::Floor(m, 2), lastUnit, e - kLastDigits);
    }
    // b is below 10 and r at most 3, so x stays below 10^4. The floor cuts to one decimal, moving
    // negatives away from zero: -1.25 becomes -1.3.
    float x = std::floor(b * Pow10(r) * 10.f) * 0.1f;
    if (g > 0) return engine::Format("{0:F1}{1}", x, unit[static_cast<size_t>(g)]);
    return engine::Format(zeroIndexFormat, x);
}

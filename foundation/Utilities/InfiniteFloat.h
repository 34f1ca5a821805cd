#pragma once

#include <cstdint>
#include <span>
#include <string>

/// A number far beyond the float range: `value` × 10^`index`, with a float mantissa and a 64-bit decimal
/// exponent. Arithmetic runs in single precision on the mantissa; every result is normalised so that a
/// positive index is a multiple of 3 with 1 ≤ |value| < 1000, index 0 holds 1 ≤ |value| < 1000 and a negative
/// index holds 1 ≤ |value| < 10 (one path, a negative index lifted past 0, can leave up to 100,000 at index 0).
/// An infinite or NaN mantissa is replaced by 1 with a logged warning; nothing throws.
class InfiniteFloat {
public:
    constexpr InfiniteFloat() = default;
    /// Folds `index` to a multiple of 3 first (a negative one toward 0), then normalises.
    InfiniteFloat(float value, int64_t index);
    explicit InfiniteFloat(uint64_t value);

    float Value() const { return value_; }
    int64_t Index() const { return index_; }

    static InfiniteFloat Zero() { return CreateInstance(0.f, 0); }
    static InfiniteFloat One() { return CreateInstance(1.f, 0); }

    void Reset() {
        value_ = 0.f;
        index_ = 0;
    }

    /// Normalises the pair as it stands, without the constructor's fold.
    static InfiniteFloat CreateInstance(float value, int64_t index);

    friend InfiniteFloat operator+(const InfiniteFloat& a, const InfiniteFloat& b);
    friend InfiniteFloat operator-(const InfiniteFloat& a, const InfiniteFloat& b);
    friend InfiniteFloat operator*(const InfiniteFloat& a, const InfiniteFloat& b);
    friend InfiniteFloat operator/(const InfiniteFloat& a, const InfiniteFloat& b);

    friend InfiniteFloat operator+(const InfiniteFloat& i, float f);
    friend InfiniteFloat operator+(float f, const InfiniteFloat& i);
    friend InfiniteFloat operator-(const InfiniteFloat& i, float f);
    friend InfiniteFloat operator-(float f, const InfiniteFloat& i);
    friend InfiniteFloat operator*(const InfiniteFloat& i, float f);
    friend InfiniteFloat operator*(float f, const InfiniteFloat& i);
    friend InfiniteFloat operator/(const InfiniteFloat& i, float f);
    friend InfiniteFloat operator/(float f, const InfiniteFloat& i);

    friend InfiniteFloat operator*(const InfiniteFloat& i, double d);
    friend InfiniteFloat operator*(double d, const InfiniteFloat& i);
    friend InfiniteFloat operator/(const InfiniteFloat& i, double d);
    friend InfiniteFloat operator/(double d, const InfiniteFloat& i);

    /// Numeric order, for every sign and for mantissas left above 1000.
    friend bool operator>(const InfiniteFloat& a, const InfiniteFloat& b);
    friend bool operator>=(const InfiniteFloat& a, const InfiniteFloat& b);
    friend bool operator<(const InfiniteFloat& a, const InfiniteFloat& b);
    friend bool operator<=(const InfiniteFloat& a, const InfiniteFloat& b);
    /// The mantissa against f scaled to the value's index, in single precision.
    friend bool operator>(const InfiniteFloat& i, float f);
    friend bool operator>=(const InfiniteFloat& i, float f);
    friend bool operator<(const InfiniteFloat& i, float f);
    friend bool operator<=(const InfiniteFloat& i, float f);
    friend bool operator>(float f, const InfiniteFloat& i);
    friend bool operator>=(float f, const InfiniteFloat& i);
    friend bool operator<(float f, const InfiniteFloat& i);
    friend bool operator<=(float f, const InfiniteFloat& i);

    /// Repeated products; a negative p gives 1 over the product.
    InfiniteFloat Pow(int p) const;
    /// Exp(Log() × p), so it carries the error of the cut series below.
    InfiniteFloat Pow(float p) const;
    /// Zero for a negative value.
    InfiniteFloat Sqrt() const;
    /// Series to the 50th power: 2.718282 for 1.
    InfiniteFloat Exp() const;
    /// Halving to 2 or below, then the series to the 49th power (0.70325 for 2); beyond 10^3000 the decades are
    /// split off first. Not positive: Zero, with a warning, as the series has no meaning there.
    InfiniteFloat Log() const;
    static InfiniteFloat Factorial(uint32_t i);

    InfiniteFloat Floor() const;
    /// Saturates at the int range (NaN gives 0).
    int FloorToInt() const;
    float ToFloat() const;
    /// Saturates: negatives give 0, values beyond the range the largest integer.
    uint64_t ToULong() const;

    /// a + (b − a) × t; t is not clamped.
    static InfiniteFloat Lerp(const InfiniteFloat& a, const InfiniteFloat& b, float t);

    /// Short form with the suffixes K M B T Q: 999.0, 1.5K, 1.0e18; one decimal, suffixes from 10^3.
    std::string ToString() const;
    /// The short form over a table of the caller's own (entry k for 10^(3k)).
    std::string ToString(std::span<const std::string> unit) const;
    /// Below 10^minIndex the number is written in full with decimalCount decimals; digits are cut, not rounded.
    std::string ToString(unsigned decimalCount, int minIndex) const;
    /// As ToString(decimalCount, minIndex), but full numbers are written without decimals (below 1 as 0).
    std::string ToStringInt(unsigned decimalCount, int minIndex) const;

    /// Myriad form with 万 億 兆 …: 1.2万, 123.4万; beyond the table the last unit and the excess digits (1.00極+1).
    std::string ToChineseNumerals() const;
    std::string ToChineseNumerals(std::span<const std::string> unit, const std::string& lastUnit) const;
    std::string ToChineseNumeralsInt() const;
    std::string ToChineseNumeralsInt(std::span<const std::string> unit, const std::string& lastUnit) const;

private:
    static void ToShorten(float& value, int64_t& index);
    static void ToShorten(double& value, int64_t& index);

    std::string ShortText(std::span<const std::string> unit, bool isInt, unsigned decimalCount, int minIndex) const;
    std::string MyriadText(const char* zeroIndexFormat, std::span<const std::string> unit, const std::string& lastUnit,
                           bool isInt) const;

    float value_ = 0.f;
    int64_t index_ = 0;

    static const bool kRegistered;
};

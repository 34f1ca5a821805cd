/*
 * Turns float seconds into display texts, and evaluates easing curves and a decimal floor. Each
 * text method first passes its input through ToSpan, which rejects bad values and splits the rest
 * into days down to milliseconds. The plain texts format those parts directly, while the texts
 * with unit names share UnitText, which folds, skips or raises units according to its flags. The
 * easing functions keep no state and do not clamp t, so a value outside 0 to 1 simply continues
 * the formula.
 */
#include "foundation/Utility/FloatExtentions.h"

#include "engine/core/Format.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// One duration split into parts, each holding only what the larger ones leave over; all parts of a
// negative duration are zero or negative.
struct Span {
    int64_t days, hours, minutes, seconds, milliseconds;
};

Span ToSpan(float f) {
    // NaN compares false with everything, so the range test below would let it through to the
    // integer cast.
    if (std::isnan(f)) throw std::invalid_argument("A time span cannot be made of NaN.");
    // The largest span counts 922337203685477 whole milliseconds (the range of 100 ns ticks in 64 bits).
    constexpr double kMaxMilliseconds = 922337203685477.0;
    double value = static_cast<double>(f);
    // The cast below truncates towards zero, so half a unit is added away from zero first: 0.0625
    // s gives 62.5 + 0.5 = 63 ms, and -0.0625 s gives -63 ms.
    double millis = value * 1000.0 + (value >= 0 ? 0.5 : -0.5);
    // Tested before the cast, since converting a double that does not fit an int64_t is undefined;
    // infinities end here too.
    if (millis > kMaxMilliseconds || millis < -kMaxMilliseconds) {
        throw std::overflow_error("The time span is too long: " + engine::ToString(f) + " s");
    }
    auto total = static_cast<int64_t>(millis);
    // Each quotient drops the smaller units and each remainder drops the larger ones: 3661500 ms
    // gives 0 days, 1 hour, 1 minute, 1 second and 500 ms.
    return {total / 86400000, total / 3600000 % 24, total / 60000 % 60, total / 1000 % 60, total % 1000};
}

/// The steps shared by the unit texts; `countDown` writes units one higher and, unless full, only the first.
std::string UnitText(Span t, const std::string& secondsStr, const std::string& minutesStr, const std::string& hoursStr,
                     const std::string& daysStr, bool isFull, bool countDown) {
    std::string r;
    // Writes one unit; true when the text ends here.
    auto unit = [&](int64_t value, const std::string& name) {
        // A short count-down stops at its largest unit and rounds it up: 125 s holds 2 whole
        // minutes, so the minute unit reads 3.
        if (countDown && !isFull) {
            r = engine::Format("{0}{1}", value + 1, name);
            return true;
        }
        r = r.empty() ? engine::Format("{0}{1}", value, name) : engine::Format("{0}{1:D2}{2}", r, value, name);
        return false;
    };
    // Folding runs from the largest unit down, so a carried amount can be folded again: 1 day 2
    // hours without a day name becomes 26 hours, and without an hour name those become 1560
    // minutes.
    if (daysStr.empty()) {
        t.hours += t.days * 24;
    } else if (t.days > 0) {
        if (unit(t.days, daysStr)) return r;
    }
    // A zero unit is written only in full mode after a larger one: 3605 s reads "1時間00分05秒" when
    // full and "1時間05秒" otherwise.
    if (hoursStr.empty()) {
        t.minutes += t.hours * 60;
    } else if (t.hours > 0 || (isFull && !r.empty())) {
        if (unit(t.hours, hoursStr)) return r;
    }
    if (minutesStr.empty()) {
        t.seconds += t.minutes * 60;
    } else if (t.minutes > 0 || (isFull && !r.empty())) {
        if (unit(t.minutes, minutesStr)) return r;
    }
    // Without a name for seconds the remainder is dropped, so the text can be empty when no larger
    // unit was written.
    if (secondsStr.empty()) return r;
    // The empty test makes a zero duration still show its seconds, as "0" and the unit name.
    if (t.seconds > 0 || r.empty() || isFull) {
        // In a full count-down only the seconds are raised: 125 s gives 2 minutes and 06 seconds.
        int64_t seconds = countDown ? t.seconds + 1 : t.seconds;
        r = r.empty() ? engine::Format("{0}{1}", seconds, secondsStr)
                      : engine::Format("{0}{1:D2}{2}", r, seconds, secondsStr);
    }
    return r;
}

float Cube(float x) { return x * x * x; }
float Fourth(float x) { return x * x * x * x; }
float Fifth(float x) { return x * x * x * x * x; }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
float Pow10(double exponent) { return static_cast<float>(std::pow(10.0, exponent)); }

}  // namespace

std::string FloatExtentions::ToTimeString(float f) {
    Span t = ToSpan(f);
    std::string text = engine::Format("{0:D2}'{1:D2}\"{2:D3}", t.minutes, t.seconds, t.milliseconds);
    if (t.hours > 0) text = engine::Format("{0:D2}:{1}", t.hours, text);
    return text;
}

std::string FloatExtentions::ToTimerString(float f) {
    Span t = ToSpan(f);
    // Built from the right; minutes also appear when only hours are nonzero, so 3605 s reads
    // "01:00:05" and not "01:05".
    std::string text = engine::Format("{0:D2}", t.seconds);
    if (t.minutes > 0 || t.hours > 0) text = engine::Format("{0:D2}:{1}", t.minutes, text);
    if (t.hours > 0) text = engine::Format("{0:D2}:{1}", t.hours, text);
    return text;
}

std::string FloatExtentions::ToTimeString(float f, const std::string& secondsStr, const std::string& minutesStr,
                                          const std::string& hoursStr, const std::string& daysStr, bool isFull) {
    return UnitText(ToSpan(f), secondsStr, minutesStr, hoursStr, daysStr, isFull, false);
}

std::string FloatExtentions::ToTimerString(float f, const std::string& secondsStr, const std::string& minutesStr,
                                           const std::string& hoursStr, const std::string& daysStr, bool isFull) {
    return UnitText(ToSpan(f), secondsStr, minutesStr, hoursStr, daysStr, isFull, true);
}

std::string FloatExtentions::ToTimeStringJ(float f, bool isFull) {
    return ToTimeString(f, "秒", "分", "時間", "日", isFull);
}

// Adds the second before the split rather than using the count-down flag, so it carries into the
// minutes: 59 s becomes 60 s and reads "1分00秒".
std::string FloatExtentions::ToTimerStringJ(float f) { return ToTimeStringJ(f + 1.f, true); }

float FloatExtentions::Floor(float f, unsigned i) {
    if (i == 0) return std::floor(f);
    // Scales up, floors and scales back: 1.29 with one decimal goes 12.9, 12, 1.2, and -1.25 goes
    // -12.5, -13, -1.3.
    return Pow10(-static_cast<double>(i)) * std::floor(Pow10(static_cast<double>(i)) * f);
}

float FloatExtentions::EaseInQuadratic(float t) { return t * t; }
float FloatExtentions::EaseOutQuadratic(float t) { return -t * (t - 2.f); }
// Like the other in-out curves, doubles t and joins two half-height pieces at t = 0.5, where both
// give 0.5; here 0.25 gives 0.125 and 0.75 gives 0.875.
float FloatExtentions::EaseInOutQuadratic(float t) {
    float u = 2.f * t;
    if (u < 1.f) return u * u / 2.f;
    return -((u - 1.f) * (u - 3.f) - 1.f) / 2.f;
}
float FloatExtentions::EaseInCubic(float t) { return Cube(t); }
float FloatExtentions::EaseOutCubic(float t) { return Cube(t - 1.f) + 1.f; }
float FloatExtentions::EaseInOutCubic(float t) {
    float u = 2.f * t;
    if (u < 1.f) return Cube(u) / 2.f;
    return (Cube(u - 2.f) + 2.f) / 2.f;
}
float FloatExtentions::EaseInQuartic(float t) { return Fourth(t); }
// An even power of t - 1 is positive, so it is subtracted from 1, where the cubic and quintic
// versions add their negative power: t = 0.5 gives 1 - 0.0625 = 0.9375.
float FloatExtentions::EaseOutQuartic(float t) { return -(Fourth(t - 1.f) - 1.f); }
float FloatExtentions::EaseInOutQuartic(float t) {
    float u = 2.f * t;
    if (u < 1.f) return Fourth(u) / 2.f;
    return -(Fourth(u - 2.f) - 2.f) / 2.f;
}
float FloatExtentions::EaseInQuintic(float t) { return Fifth(t); }
float FloatExtentions::EaseOutQuintic(float t) { return Fifth(t - 1.f) + 1.f; }
float FloatExtentions::EaseInOutQuintic(float t) {
    float u = 2.f * t;
    if (u < 1.f) return Fifth(u) / 2.f;
    return (Fifth(u - 2.f) + 2.f) / 2.f;
}
float FloatExtentions::EaseInSinusoidal(float t) { return 1.f - Cos(t * 1.5707964f); }
float FloatExtentions::EaseOutSinusoidal(float t) { return Sin(t * 1.5707964f); }
float FloatExtentions::EaseInOutSinusoidal(float t) { return -(Cos(t * 3.1415927f) - 1.f) / 2.f; }
// The root is real only for t from -1 to 1; beyond that the result is NaN.
float FloatExtentions::EaseInCircular(float t) { return -(Sqrt(1.f - t * t) - 1.f); }
float FloatExtentions::EaseOutCircular(float t) { return Sqrt(1.f - (t - 1.f) * (t - 1.f)); }
float FloatExtentions::EaseInOutCircular(float t) {
    float u = 2.f * t;
    if (u < 1.f) return -(Sqrt(1.f - u * u) - 1.f) / 2.f;
    return (Sqrt(1.f - (u - 2.f) * (u - 2.f)) + 1.f) / 2.f;
}

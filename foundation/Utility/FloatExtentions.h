#pragma once

#include <string>

/// Time texts, decimal flooring and easing curves on floats. Times are seconds, taken as a span rounded to
/// the nearest millisecond; NaN throws std::invalid_argument and a span beyond the range std::overflow_error.
class FloatExtentions {
public:
    /// "mm'ss\"fff", with "hh:" in front when there are hours; days are not shown.
    static std::string ToTimeString(float f);
    /// "ss", "mm:ss" or "hh:mm:ss".
    static std::string ToTimerString(float f);
    /// Unit text such as "1時間02分05秒": the first unit shown has no leading zero, later ones two digits; an
    /// empty unit string folds its unit into the next smaller one; zero units are skipped unless isFull and
    /// a larger unit was shown. (With f alone the plain time text above is chosen.)
    static std::string ToTimeString(float f, const std::string& secondsStr, const std::string& minutesStr = "",
                                    const std::string& hoursStr = "", const std::string& daysStr = "",
                                    bool isFull = false);
    /// Count-down unit text: units read one more than the elapsed whole units, as a count-down shows them.
    /// Without isFull only the largest unit is written.
    static std::string ToTimerString(float f, const std::string& secondsStr, const std::string& minutesStr,
                                     const std::string& hoursStr, const std::string& daysStr, bool isFull);
    static std::string ToTimeStringJ(float f, bool isFull = false);
    static std::string ToTimerStringJ(float f);

    /// Cuts f to i decimals, towards minus infinity, in single precision.
    static float Floor(float f, unsigned i);

    static float EaseInQuadratic(float t);
    static float EaseOutQuadratic(float t);
    static float EaseInOutQuadratic(float t);
    static float EaseInCubic(float t);
    static float EaseOutCubic(float t);
    static float EaseInOutCubic(float t);
    static float EaseInQuartic(float t);
    static float EaseOutQuartic(float t);
    static float EaseInOutQuartic(float t);
    static float EaseInQuintic(float t);
    static float EaseOutQuintic(float t);
    static float EaseInOutQuintic(float t);
    static float EaseInSinusoidal(float t);
    static float EaseOutSinusoidal(float t);
    static float EaseInOutSinusoidal(float t);
    static float EaseInCircular(float t);
    static float EaseOutCircular(float t);
    static float EaseInOutCircular(float t);
};

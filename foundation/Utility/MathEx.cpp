/*
 * Converts between directions and angles in degrees, wraps angles and writes short number texts.
 * VectorToAngle and AngleToVector use the same zero direction and the same meaning of origin, so
 * they undo each other up to wrapping and length.
 */
#include "foundation/Utility/MathEx.h"

#include "engine/core/Format.h"

#include <cmath>

namespace MyLib::Utility {

float MathEx::NormalizedAngle(float value) {
    if (value >= -180.f && value <= 180.f) return value;
    float shifted = value + 180.f;
    // Removes whole turns after shifting the range to start at 0: 190 becomes 370, then 10, and
    // -170 after shifting back. The two steps below hold the result in range if float rounding
    // pushes it past an end.
    float r = shifted - std::floor(shifted / 360.f) * 360.f;
    if (r < 0.f) return -180.f;
    return std::min(r, 360.f) - 180.f;
}

engine::Vector3 MathEx::NormalizedAngle(const engine::Vector3& value) {
    return {NormalizedAngle(value.x), NormalizedAngle(value.y), NormalizedAngle(value.z)};
}

float MathEx::VectorToAngle(const engine::Vector2& vec, float origin) {
    if (vec.SqrMagnitude() < 9.9999994e-11f) return 0.f;
    engine::Vector2 unit = vec.Normalized();
    float radians = static_cast<float>(std::atan2(static_cast<double>(unit.y), static_cast<double>(unit.x)));
    // atan2 measures from +X, so 90 is taken off to measure from +Y: the vector (1, 0) gives -90.
    return NormalizedAngle(radians * 57.29578f - 90.f - origin);
}

float MathEx::PointToAngle(const engine::Vector2& from, const engine::Vector2& to, float origin) {
    return VectorToAngle(to - from, origin);
}

engine::Vector2 MathEx::AngleToVector(float angle, float distance, float origin) {
    float r = (angle + origin) * 0.017453292f;
    float s = static_cast<float>(std::sin(static_cast<double>(r)));
    float c = static_cast<float>(std::cos(static_cast<double>(r)));
    // The sine is negated so that positive angles turn counter-clockwise: 90 degrees gives about
    // (-1, 0).
    return {-s * distance, c * distance};
}

int MathEx::Digit(int value) {
    int digits = 1;
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

std::string MathEx::ValueToString(int value) {
    // The quotient's default text is the shortest one that reads back as the same float.
    auto scaled = [value](float unit, const char* suffix) {
        return engine::Format("{0}{1}", static_cast<float>(value) / unit, suffix);
    };
    if (value >= 1000000000) return scaled(1e9f, "G");
    if (value >= 1000000) return scaled(1e6f, "M");
    // Negative values also leave here, so they are written in full without a suffix.
    if (value < 1000) return engine::ToString(value);
    return scaled(1e3f, "K");
}

std::string MathEx::MoneyString(int value) { return engine::ToString(value, "#,0"); }

}  // namespace MyLib::Utility

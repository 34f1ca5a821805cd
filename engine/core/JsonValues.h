#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine::json {

/// What a JSON value is, for error messages ("a string", "a number with a fraction (2.5)", "the number 7").
inline std::string Describe(const nlohmann::ordered_json& j) {
    using T = nlohmann::ordered_json::value_t;
    switch (j.type()) {
        case T::null:
            return "null";
        case T::boolean:
            return "a boolean";
        case T::string:
            return "a string";
        case T::array:
            return "an array";
        case T::object:
            return "an object";
        case T::number_float: {
            const double d = j.get<double>();
            return std::floor(d) == d ? "the number " + j.dump() : "a number with a fraction (" + j.dump() + ")";
        }
        default:
            return "the number " + j.dump();
    }
}

/// Describe for a value that is no integer of type I: a whole number out of range says so and gives the range.
template <class I>
std::string DescribeInteger(const nlohmann::ordered_json& j) {
    if (j.is_number() && (!j.is_number_float() || std::floor(j.get<double>()) == j.get<double>())) {
        return "the number " + j.dump() + ", out of range (" + std::to_string(std::numeric_limits<I>::min()) + " to " +
               std::to_string(std::numeric_limits<I>::max()) + ")";
    }
    return Describe(j);
}

/// Integral value of any JSON number form ("5", "5.0", "5e0"); false when it has a fraction or does not fit.
template <class I>
bool ReadInteger(const nlohmann::ordered_json& j, I& out) {
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
        } else {
            if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<int64_t>(std::numeric_limits<I>::max()))
                return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (!std::isfinite(d) || std::floor(d) != d) return false;
        // The bounds are powers of two (or one less), so the comparisons are exact in double.
        if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
            d >= std::ldexp(1.0, std::numeric_limits<I>::digits))
            return false;
        out = static_cast<I>(d);
        return true;
    }
    return false;
}

/// A finite number in the float range (of either JSON form: ordered or not).
template <class J>
bool ReadFloat(const J& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

/// An array of exactly n such numbers.
inline bool ReadFloats(const nlohmann::ordered_json& j, size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!ReadFloat(j[i], out[i])) return false;
    }
    return true;
}

}  // namespace engine::json

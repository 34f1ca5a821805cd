#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// The symbols numbers are written with. The current culture is the current engine's and starts as the invariant
/// one; without an engine it is the invariant one.
struct NumberCulture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    /// Digits per group from the decimal point leftwards; the last size repeats, a last 0 stops grouping.
    std::vector<int> groupSizes{3};
    std::string negativeSign = "-";
    std::string percentSymbol = "%";
    std::string nanSymbol = "NaN";
    std::string positiveInfinity = "Infinity";
    std::string negativeInfinity = "-Infinity";

    static NumberCulture Invariant() { return {}; }
    static const NumberCulture& Current();
    /// Sets the current engine's culture.
    static void SetCurrent(NumberCulture culture);
};

/// A malformed composite format, a missing argument or a format specifier the value cannot take.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
template <class T>
concept FormatInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;
template <class T>
concept HasFormatToString = requires(const T& t, std::string_view f) {
    { t.ToString(f) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasPlainToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};
}  // namespace detail

/// One argument of a composite format, held by reference for the length of the call.
class FormatArg {
public:
    template <detail::FormatInteger T>
    FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            i_ = value;
        } else {
            kind_ = Kind::UInt;
            u_ = value;
        }
    }
    FormatArg(float value) : kind_(Kind::Float), f_(value) {}
    FormatArg(double value) : kind_(Kind::Double), d_(value) {}
    FormatArg(bool value) : kind_(Kind::Bool), b_(value) {}
    FormatArg(char value) : kind_(Kind::Char), c_(value) {}
    FormatArg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    /// A value that writes itself, with the item's format (like an IFormattable) or without one.
    template <class T>
    requires(!std::is_arithmetic_v<T> && (detail::HasFormatToString<T> || detail::HasPlainToString<T>))
        FormatArg(const T& value)
        : kind_(Kind::Custom), object_(&value) {
        custom_ = [](const void* o, std::string_view format) -> std::string {
            if constexpr (detail::HasFormatToString<T>) {
                return static_cast<const T*>(o)->ToString(format);
            } else {
                (void)format;
                return static_cast<const T*>(o)->ToString();
            }
        };
    }

    /// The argument's text under a format specifier (empty for the default text).
    std::string Text(std::string_view format, const NumberCulture& culture) const;

private:
    enum class Kind { Int, UInt, Float, Double, Bool, Char, Text, Custom };
    Kind kind_;
    union {
        int64_t i_;
        uint64_t u_;
        float f_;
        double d_;
        bool b_;
        char c_;
    };
    std::string_view text_;
    const void* object_ = nullptr;
    std::string (*custom_)(const void*, std::string_view) = nullptr;
};

/// Composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for braces. Throws FormatError.
std::string FormatList(std::string_view format, std::span<const FormatArg> args, const NumberCulture& culture);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, list, NumberCulture::Current());
}

/// Standard formats F, N, D, E, G, P (with an optional precision) and custom patterns ("#,0", "0.00").
/// A float is first rounded to 7 significant digits and a double to 15, then half away from zero; the
/// default text of both is the shortest one that reads back as the same value. A number rounded to zero
/// is written without its sign. Scientific notation inside custom patterns is not supported (an 'E' there
/// is plain text); other standard letters (C, X) throw FormatError.
std::string ToString(float value, std::string_view format = {});
std::string ToString(double value, std::string_view format = {});
std::string ToString(float value, std::string_view format, const NumberCulture& culture);
std::string ToString(double value, std::string_view format, const NumberCulture& culture);
std::string ToString(int64_t value, std::string_view format, const NumberCulture& culture);
std::string ToString(uint64_t value, std::string_view format, const NumberCulture& culture);

template <detail::FormatInteger T>
std::string ToString(T value, std::string_view format = {}) {
    if constexpr (std::is_signed_v<T>) {
        return ToString(static_cast<int64_t>(value), format, NumberCulture::Current());
    } else {
        return ToString(static_cast<uint64_t>(value), format, NumberCulture::Current());
    }
}

}  // namespace engine

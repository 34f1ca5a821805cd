#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/Engine.h"

namespace engine {

namespace {

/// The current culture belongs to the current engine; without one, text is formatted in the invariant culture.
struct CultureService : EngineService {
    NumberCulture culture;
};

const NumberCulture& CurrentCulture() {
    static const NumberCulture invariant = NumberCulture::Invariant();
    Engine* engine = Engine::CurrentIfAny();
    return engine ? engine->Service<CultureService>().culture : invariant;
}

/// A decimal number as significant digits: value = 0.d1d2d3... * 10^scale. Zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
    char At(int index) const {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
    }
};

void TrimZeros(Decimal& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) {
        n.scale = 0;
        n.negative = false;
    }
}

/// Adds one at the last kept digit.
void Increment(Decimal& n) {
    while (!n.digits.empty() && n.digits.back() == '9') n.digits.pop_back();
    if (n.digits.empty()) {
        n.digits.assign(1, '1');
        ++n.scale;
    } else {
        ++n.digits.back();
    }
}

/// Keeps the first `count` digits, rounding half away from zero on the digits held. A rounded-away number
/// loses its sign, so no "-0" is written.
void RoundAt(Decimal& n, int count) {
    if (n.IsZero() || count >= static_cast<int>(n.digits.size())) return;
    if (count < 0) {
        n.digits.clear();
    } else {
        bool up = n.digits[static_cast<size_t>(count)] >= '5';
        n.digits.resize(static_cast<size_t>(count));
        if (up) Increment(n);
    }
    TrimZeros(n);
}

Decimal FromUnsigned(uint64_t magnitude, bool negative) {
    Decimal n;
    n.digits = std::to_string(magnitude);
    if (magnitude == 0) n.digits.clear();
    n.scale = static_cast<int>(n.digits.size());
    n.negative = negative;
    TrimZeros(n);
    return n;
}

Decimal FromSigned(int64_t value) {
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FromUnsigned(magnitude, value < 0);
}

/// Parses printf's or to_chars' "d.ddde+XX" into a Decimal (sign not included).
Decimal FromScientific(std::string_view text) {
    Decimal n;
    size_t e = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, e);
    for (char c : mantissa) {
        if (c >= '0' && c <= '9') n.digits += c;
    }
    int exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view exp = text.substr(e + 1);
        if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
        std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    }
    size_t lead = n.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        n.digits.clear();
        return n;
    }
    n.digits.erase(0, lead);
    n.scale = exponent + 1;
    TrimZeros(n);
    return n;
}

/// The exact binary value rounded half away from zero to `significant` digits. printf rounds exactly but
/// ties to even, so the rounding is done here on more digits than kept; only a tail reading exactly
/// "5000..." needs the full expansion to tell a tie (rounded up) from a value just below it.
Decimal FromBinary(double value, int significant) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant + 24, std::fabs(value));
    Decimal n = FromScientific(buffer);
    n.negative = std::signbit(value);
    if (static_cast<int>(n.digits.size()) <= significant) return n;
    std::string_view tail = std::string_view(n.digits).substr(static_cast<size_t>(significant));
    if (tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string_view::npos) {
        std::vector<char> exact(1200);
        std::snprintf(exact.data(), exact.size(), "%.*e", 1100, std::fabs(value));
        bool negative = n.negative;
        n = FromScientific(exact.data());
        n.negative = negative;
    }
    RoundAt(n, significant);
    return n;
}

/// The shortest digits that read back as the same value.
template <class F>
Decimal Shortest(F value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    Decimal n = FromScientific(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
    n.negative = std::signbit(value) && !n.IsZero();
    return n;
}

/// A format specifier: a letter with up to two digits of precision, or a custom pattern (letter 0).
struct Specifier {
    char letter = 0;
    int precision = -1;
};

Specifier ParseSpecifier(std::string_view format) {
    if (format.empty()) return {'G', -1};
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return {};
    std::string_view rest = format.substr(1);
    if (rest.size() > 2 || !std::all_of(rest.begin(), rest.end(), [](char d) { return d >= '0' && d <= '9'; })) {
        return {};
    }
    int precision = -1;
    if (!rest.empty()) std::from_chars(rest.data(), rest.data() + rest.size(), precision);
    return {c, precision};
}

/// Whether a group separator follows the digit that has `right` integer digits to its right.
bool IsGroupBoundary(int right, const std::vector<int>& sizes) {
    if (right <= 0 || sizes.empty()) return false;
    int at = 0;
    for (size_t i = 0;; ++i) {
        int size = sizes[std::min(i, sizes.size() - 1)];
        if (size <= 0) return false;
        at += size;
        if (at == right) return true;
        if (at > right) return false;
    }
}

std::string IntegerDigits(const Decimal& n) {
    if (n.scale <= 0) return "0";
    std::string out;
    for (int i = 0; i < n.scale; ++i) out += n.At(i);
    return out;
}

std::string Grouped(const std::string& digits, const NumberCulture& culture) {
    std::string out;
    int count = static_cast<int>(digits.size());
    for (int i = 0; i < count; ++i) {
        out += digits[static_cast<size_t>(i)];
        if (IsGroupBoundary(count - 1 - i, culture.groupSizes)) out += culture.groupSeparator;
    }
    return out;
}

std::string Fixed(Decimal n, int decimals, bool group, const NumberCulture& culture) {
    RoundAt(n, n.scale + decimals);
    std::string out = n.negative ? culture.negativeSign : "";
    std::string integer = IntegerDigits(n);
    out += group ? Grouped(integer, culture) : integer;
    if (decimals > 0) {
        out += culture.decimalSeparator;
        for (int i = 0; i < decimals; ++i) out += n.At(n.scale + i);
    }
    return out;
}

std::string Exponent(int exponent, char letter, int minDigits, bool plusSign, const NumberCulture& culture) {
    std::string out(1, letter);
    if (exponent < 0) {
        out += culture.negativeSign;
    } else if (plusSign) {
        out += '+';
    }
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) out += std::string(minDigits - digits.size(), '0');
    return out + digits;
}

std::string Scientific(Decimal n, int decimals, char letter, const NumberCulture& culture) {
    RoundAt(n, decimals + 1);
    std::string out = n.negative ? culture.negativeSign : "";
    out += n.At(0);
    if (decimals > 0) {
        out += culture.decimalSeparator;
        for (int i = 1; i <= decimals; ++i) out += n.At(i);
    }
    return out + Exponent(n.IsZero() ? 0 : n.scale - 1, letter, 3, true, culture);
}

/// The general form: plain digits, or scientific when the point lies beyond `maxDigits` or far left.
std::string General(const Decimal& n, int maxDigits, char letter, const NumberCulture& culture) {
    std::string out = n.negative ? culture.negativeSign : "";
    int point = n.scale;
    bool scientific = !n.IsZero() && (point > maxDigits || point < -3);
    if (scientific) point = 1;
    int index = 0;
    if (point > 0) {
        for (int i = 0; i < point; ++i) out += n.At(index++);
    } else {
        out += '0';
    }
    if (index < static_cast<int>(n.digits.size()) || point < 0) {
        out += culture.decimalSeparator;
        for (; point < 0; ++point) out += '0';
        for (; index < static_cast<int>(n.digits.size()); ++index) out += n.digits[static_cast<size_t>(index)];
    }
    if (scientific) out += Exponent(n.scale - 1, letter == 'g' ? 'e' : 'E', 2, true, culture);
    return out;
}

/// Custom patterns: '0' and '#' placeholders, '.', ',' for groups (or, before the point, a division by a
/// thousand), '%', quoted literals, '\' escapes and up to three ';' sections (positive, negative, zero).
class CustomPattern {
public:
    CustomPattern(std::string_view format) : format_(format) {}

    std::string Write(Decimal n, const NumberCulture& culture) const {
        size_t section = Section(n.IsZero() ? 2 : n.negative ? 1 : 0);
        Layout layout;
        for (;;) {
            layout = Parse(section);
            if (n.IsZero()) break;
            n.scale += layout.scaleAdjust;
            RoundAt(n, n.scale + layout.digitCount - layout.decimalPos);
            if (!n.IsZero()) break;
            size_t zero = Section(2);
            if (zero == section) break;
            section = zero;
        }
        return Emit(n, section, layout, culture);
    }

private:
    struct Layout {
        int digitCount = 0;
        int decimalPos = -1;
        int firstDigit = 0x7FFFFFFF;
        int lastDigit = 0;
        int scaleAdjust = 0;
        bool groups = false;
    };

    /// Start of section `which`, or of the first one when it is missing or empty.
    size_t Section(int which) const {
        size_t i = 0;
        for (int s = 0; s < which; ++s) {
            for (;; ++i) {
                if (i >= format_.size()) return 0;
                char c = format_[i];
                if (c == '\'' || c == '"') {
                    size_t close = format_.find(c, i + 1);
                    if (close == std::string_view::npos) return 0;
                    i = close;
                } else if (c == '\\') {
                    ++i;
                } else if (c == ';') {
                    ++i;
                    break;
                }
            }
        }
        if (i >= format_.size() || format_[i] == ';') return 0;
        return i;
    }

    Layout Parse(size_t start) const {
        Layout l;
        int thousandPos = -1;
        int thousandCount = 0;
        for (size_t i = start; i < format_.size() && format_[i] != ';'; ++i) {
            char c = format_[i];
            switch (c) {
                case '#':
                    ++l.digitCount;
                    break;
                case '0':
                    if (l.firstDigit == 0x7FFFFFFF) l.firstDigit = l.digitCount;
                    l.lastDigit = ++l.digitCount;
                    break;
                case '.':
                    if (l.decimalPos < 0) l.decimalPos = l.digitCount;
                    break;
                case ',':
                    if (l.digitCount > 0 && l.decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == l.digitCount) {
                                ++thousandCount;
                                break;
                            }
                            l.groups = true;
                        }
                        thousandPos = l.digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    l.scaleAdjust += 2;
                    break;
                case '\'':
                case '"': {
                    size_t close = format_.find(c, i + 1);
                    i = close == std::string_view::npos ? format_.size() : close;
                    break;
                }
                case '\\':
                    ++i;
                    break;
                default:
                    break;
            }
        }
        if (l.decimalPos < 0) l.decimalPos = l.digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == l.decimalPos) {
                l.scaleAdjust -= thousandCount * 3;
            } else {
                l.groups = true;
            }
        }
        return l;
    }

    std::string Emit(const Decimal& n, size_t section, const Layout& l, const NumberCulture& culture) const {
        std::string out;
        if (n.negative && section == 0) out += culture.negativeSign;
        int firstDigit = l.firstDigit < l.decimalPos ? l.decimalPos - l.firstDigit : 0;
        int lastDigit = l.lastDigit > l.decimalPos ? l.decimalPos - l.lastDigit : 0;
        int scale = n.IsZero() ? 0 : n.scale;
        int digPos = std::max(scale, l.decimalPos);
        int adjust = scale - l.decimalPos;
        size_t dig = 0;
        bool decimalWritten = false;
        auto nextDigit = [&]() -> std::optional<char> {
            if (dig < n.digits.size()) return n.digits[dig++];
            return std::nullopt;
        };
        auto groupAfter = [&]() {
            if (l.groups && digPos > 1 && IsGroupBoundary(digPos - 1, culture.groupSizes)) {
                out += culture.groupSeparator;
            }
        };
        for (size_t i = section; i < format_.size() && format_[i] != ';'; ++i) {
            char c = format_[i];
            if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
                // Integer digits beyond the placeholders all go at the first one.
                for (; adjust > 0; --adjust, --digPos) {
                    out += nextDigit().value_or('0');
                    groupAfter();
                }
            }
            switch (c) {
                case '#':
                case '0': {
                    std::optional<char> d;
                    if (adjust < 0) {
                        ++adjust;
                        if (digPos <= firstDigit) d = '0';
                    } else {
                        d = nextDigit();
                        if (!d && digPos > lastDigit) d = '0';
                    }
                    if (d) {
                        out += *d;
                        groupAfter();
                    }
                    --digPos;
                    break;
                }
                case '.':
                    if (digPos != 0 || decimalWritten) break;
                    if (lastDigit < 0 || (l.decimalPos < l.digitCount && dig < n.digits.size())) {
                        out += culture.decimalSeparator;
                        decimalWritten = true;
                    }
                    break;
                case '%':
                    out += culture.percentSymbol;
                    break;
                case ',':
                    break;
                case '\'':
                case '"': {
                    size_t close = format_.find(c, i + 1);
                    size_t end = close == std::string_view::npos ? format_.size() : close;
                    out += format_.substr(i + 1, end - i - 1);
                    i = end;
                    break;
                }
                case '\\':
                    if (i + 1 < format_.size()) out += format_[++i];
                    break;
                default:
                    out += c;
                    break;
            }
        }
        return out;
    }

    std::string_view format_;
};

[[noreturn]] void BadSpecifier(std::string_view format) {
    throw FormatError("Format specifier was invalid: \"" + std::string(format) + "\"");
}

/// Everything but the general form, shared by integers and binary numbers already rounded to their digits.
std::string Standard(const Decimal& n, Specifier spec, std::string_view format, const NumberCulture& culture) {
    switch (spec.letter) {
        case 'F':
        case 'f':
            return Fixed(n, spec.precision < 0 ? 2 : spec.precision, false, culture);
        case 'N':
        case 'n':
            return Fixed(n, spec.precision < 0 ? 2 : spec.precision, true, culture);
        case 'E':
        case 'e':
            return Scientific(n, spec.precision < 0 ? 6 : spec.precision, spec.letter, culture);
        case 'P':
        case 'p': {
            Decimal percent = n;
            if (!percent.IsZero()) percent.scale += 2;
            std::string text = Fixed(percent, spec.precision < 0 ? 2 : spec.precision, true, culture);
            return text + " " + culture.percentSymbol;
        }
        case 0:
            return CustomPattern(format).Write(n, culture);
        default:
            BadSpecifier(format);
    }
}

template <class F>
std::string FormatBinary(F value, std::string_view format, const NumberCulture& culture) {
    constexpr int kDigits = std::is_same_v<F, float> ? 7 : 15;
    if (std::isnan(value)) return culture.nanSymbol;
    if (std::isinf(value)) return value > 0 ? culture.positiveInfinity : culture.negativeInfinity;
    Specifier spec = ParseSpecifier(format);
    if (spec.letter == 'G' || spec.letter == 'g' || spec.letter == 'R' || spec.letter == 'r') {
        if (spec.precision <= 0 || spec.letter == 'R' || spec.letter == 'r') {
            Decimal n = Shortest(value);
            return General(n, std::max(static_cast<int>(n.digits.size()), kDigits), spec.letter, culture);
        }
        Decimal n = FromBinary(value, spec.precision <= kDigits ? kDigits : spec.precision);
        RoundAt(n, spec.precision);
        return General(n, spec.precision, spec.letter, culture);
    }
    if (spec.letter == 'D' || spec.letter == 'd') BadSpecifier(format);
    return Standard(FromBinary(value, kDigits), spec, format, culture);
}

std::string FormatInteger(const Decimal& n, std::string_view format, const NumberCulture& culture) {
    Specifier spec = ParseSpecifier(format);
    switch (spec.letter) {
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            if (spec.precision <= 0) return General(n, std::max(n.scale, 1), spec.letter, culture);
            Decimal rounded = n;
            RoundAt(rounded, spec.precision);
            return General(rounded, spec.precision, spec.letter, culture);
        }
        case 'D':
        case 'd': {
            std::string digits = n.IsZero() ? "0" : IntegerDigits(n);
            if (static_cast<int>(digits.size()) < spec.precision) digits.insert(0, spec.precision - digits.size(), '0');
            return (n.negative ? culture.negativeSign : "") + digits;
        }
        default:
            return Standard(n, spec, format, culture);
    }
}

size_t CodePoints(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

const NumberCulture& NumberCulture::Current() { return CurrentCulture(); }

void NumberCulture::SetCurrent(NumberCulture culture) {
    Engine::Current().Service<CultureService>().culture = std::move(culture);
}

std::string ToString(float value, std::string_view format) { return FormatBinary(value, format, CurrentCulture()); }
std::string ToString(double value, std::string_view format) { return FormatBinary(value, format, CurrentCulture()); }
std::string ToString(float value, std::string_view format, const NumberCulture& culture) {
    return FormatBinary(value, format, culture);
}
std::string ToString(double value, std::string_view format, const NumberCulture& culture) {
    return FormatBinary(value, format, culture);
}
std::string ToString(int64_t value, std::string_view format, const NumberCulture& culture) {
    return FormatInteger(FromSigned(value), format, culture);
}
std::string ToString(uint64_t value, std::string_view format, const NumberCulture& culture) {
    return FormatInteger(FromUnsigned(value, false), format, culture);
}

std::string FormatArg::Text(std::string_view format, const NumberCulture& culture) const {
    switch (kind_) {
        case Kind::Int:
            return ToString(i_, format, culture);
        case Kind::UInt:
            return ToString(u_, format, culture);
        case Kind::Float:
            return ToString(f_, format, culture);
        case Kind::Double:
            return ToString(d_, format, culture);
        case Kind::Bool:
            return b_ ? "True" : "False";
        case Kind::Char:
            return std::string(1, c_);
        case Kind::Text:
            return std::string(text_);
        case Kind::Custom:
            return custom_(object_, format);
    }
    return {};
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args, const NumberCulture& culture) {
    auto fail = [&](const char* why) -> FormatError {
        return FormatError(std::string(why) + " in the format \"" + std::string(format) + "\"");
    };
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw fail("A lone '}'");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) throw fail("An unclosed '{'");
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view spec;
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
            auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
            if (a.empty() || ec != std::errc() || end != a.data() + a.size()) throw fail("A bad alignment");
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        size_t index = 0;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || ec != std::errc() || end != item.data() + item.size()) throw fail("A bad item index");
        if (index >= args.size()) throw fail("An item index beyond the arguments");
        std::string text = args[index].Text(spec, culture);
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        size_t length = CodePoints(text);
        if (length < width && alignment > 0) out.append(width - length, ' ');
        out += text;
        if (length < width && alignment < 0) out.append(width - length, ' ');
        i = close + 1;
    }
    return out;
}

}  // namespace engine

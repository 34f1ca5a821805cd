/*
 * Turns text into ints, colours, layers and masks, and compares dotted version numbers. ToInt is
 * the strict parser under the list and version methods, so its exceptions pass through them
 * unchanged. Split feeds both of those and keeps empty parts, which ToInt then rejects.
 */
#include "foundation/Extensions/StringExtensions.h"

#include "engine/core/Layers.h"

#include <algorithm>
#include <cstdint>
#include <regex>

// Parsing and version numbers; Shift_JIS, compressed text and XML data each have a file of their own.

namespace {

bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Gives one part more than there are separators: "1,,2" yields "1", "" and "2", and an empty text
// yields one empty part. The views point into str and must not outlive it.
std::vector<std::string_view> Split(std::string_view str, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = str.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(str.substr(start));
            return parts;
        }
        parts.push_back(str.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

int StringExtensions::ToInt(std::string_view str) {
    size_t begin = 0, end = str.size();
    while (begin < end && IsNumberSpace(str[begin])) ++begin;
    while (end > begin && IsNumberSpace(str[end - 1])) --end;
    std::string_view body = str.substr(begin, end - begin);
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body.empty() || !std::all_of(body.begin(), body.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw std::invalid_argument("'" + std::string(str) + "' is not a decimal integer");
    }
    int64_t value = 0;
    for (char c : body) {
        value = value * 10 + (c - '0');
        // Stopping past 2147483648 keeps a long run of digits from overflowing the 64-bit value.
        // 2147483648 itself must get through, because with a minus sign it is the smallest int;
        // without one the range check below rejects it.
        if (value > 2147483648LL) break;
    }
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) {
        throw std::out_of_range("'" + std::string(str) + "' does not fit a 32-bit integer");
    }
    return static_cast<int>(value);
}

engine::Color StringExtensions::ToColor(std::string_view str) {
    return engine::Color::FromHex(str).value_or(engine::Color(1.f, 0.f, 1.f, 1.f));
}

int StringExtensions::ToLayer(std::string_view str) { return engine::Layers::NameToLayer(str); }

int StringExtensions::ToLayerMask(std::string_view str) {
    // Only the low five bits shift, so the -1 of an unknown name lands on bit 31.
    return static_cast<int>(1u << (static_cast<unsigned>(ToLayer(str)) & 31u));
}

int StringExtensions::ToLayerMask(std::span<const std::string> strArray) {
    int mask = 0;
    // Names are joined by OR, so duplicates do no harm and an empty span gives 0.
    for (const auto& name : strArray) mask |= ToLayerMask(name);
    return mask;
}

std::vector<int> StringExtensions::ToIntList(std::string_view str) {
    std::vector<int> values;
    // ToInt trims each part, so "1, 2" gives 1 and 2.
    for (std::string_view part : Split(str, ',')) values.push_back(ToInt(part));
    return values;
}

int StringExtensions::CompareVersion(std::string_view a, std::string_view b) {
    // Identical texts return before any parsing, so they compare equal even when their parts are
    // not ints.
    if (a == b) return 0;
    auto partsA = Split(a, '.');
    auto partsB = Split(b, '.');
    size_t n = std::max(partsA.size(), partsB.size());
    for (size_t i = 0; i < n; ++i) {
        int64_t x = i < partsA.size() ? ToInt(partsA[i]) : 0;
        int64_t y = i < partsB.size() ? ToInt(partsB[i]) : 0;
        // Parts compare as numbers: 1.2 against 1.10 gives 2 - 10 = -8. The 64-bit difference is
        // clamped because 2147483647 - (-1) does not fit an int. Parts after the first difference
        // are not parsed.
        if (x != y) return static_cast<int>(std::clamp<int64_t>(x - y, INT32_MIN, INT32_MAX));
    }
    return 0;
}

bool StringExtensions::IsVersion(std::string_view str) {
    static const std::regex pattern("[0-9]+\\.[0-9]+\\.[0-9]+");
    return std::regex_search(str.begin(), str.end(), pattern);
}

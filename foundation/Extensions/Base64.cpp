/*
 * Turns bytes into Base64 text and back by packing three bytes into a 24-bit number and reading it
 * as four 6-bit values, or the reverse. EncodeLines cuts up the output of Encode, and Decode
 * accepts the result because it drops ASCII white space, line breaks included, before it checks
 * anything.
 */
#include "foundation/Extensions/Base64.h"

#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

Base64::Error::Error(const std::string& reason) : std::invalid_argument("Not Base64: " + reason), reason_(reason) {}

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // Goes through unsigned char, as a negative char would spread its sign bits over the
    // neighbouring bytes.
    auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    // One byte left gives two characters and "==", two give three characters and "="; the missing
    // low bits are zero.
    if (const size_t rest = bytes.size() - i; rest > 0) {
        const uint32_t v = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::EncodeLines(std::string_view bytes, size_t lineLength) {
    std::string plain = Encode(bytes);
    if (lineLength == 0) return plain;
    std::string lines;
    lines.reserve(plain.size() + plain.size() / lineLength * 2);
    for (size_t i = 0; i < plain.size(); i += lineLength) {
        if (i > 0) lines += "\r\n";
        lines.append(plain, i, lineLength);
    }
    return lines;
}

std::string Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!IsAsciiSpace(c)) clean += c;
    }
    if (clean.size() % 4 != 0) {
        throw Error(std::to_string(clean.size()) + " characters, not a multiple of four");
    }
    // Stops at two, so a third "=" from the end stays in the counted text and is refused by
    // Sextet.
    size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    uint32_t v = 0;
    const size_t count = clean.size() - padding;
    for (size_t i = 0; i < count; ++i) {
        const int s = Sextet(clean[i]);
        // The position counts characters after white space was dropped, not those of the caller's
        // text.
        if (s < 0) throw Error("a bad character at " + std::to_string(i));
        v = v << 6 | static_cast<uint32_t>(s);
        if (i % 4 == 3) {
            out += static_cast<char>(v >> 16 & 0xFF);
            out += static_cast<char>(v >> 8 & 0xFF);
            out += static_cast<char>(v & 0xFF);
            v = 0;
        }
    }
    // Two characters left hold 12 bits, one byte plus 4 filler bits to shift out; three hold 18,
    // two bytes plus 2.
    if (padding == 2) {
        out += static_cast<char>(v >> 4 & 0xFF);
    } else if (padding == 1) {
        out += static_cast<char>(v >> 10 & 0xFF);
        out += static_cast<char>(v >> 2 & 0xFF);
    }
    return out;
}

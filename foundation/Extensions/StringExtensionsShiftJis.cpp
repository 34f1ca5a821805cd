/*
 * Finds characters that Shift_JIS cannot hold by converting the text there and back and comparing
 * the result with the input. Converter wraps one iconv direction and puts '?' where a character
 * fails. The two length functions tell it how many bytes to skip in the encoding it is reading.
 */
#include "foundation/Extensions/StringExtensions.h"

#include <iconv.h>
#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            // A throwing constructor runs no destructor, so iconv_close never sees the invalid
            // handle.
            throw std::runtime_error(std::string("No text conversion from ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    /// Converts all of text; a character the target cannot hold (or a broken one) becomes '?'.
    std::string Convert(std::string_view text, size_t (*charLength)(std::string_view)) {
        std::string out;
        char buffer[256];
        size_t pos = 0;
        while (pos < text.size()) {
            char* in = const_cast<char*>(text.data() + pos);
            size_t inLeft = text.size() - pos;
            char* o = buffer;
            size_t outLeft = sizeof buffer;
            size_t r = iconv(cd_, &in, &inLeft, &o, &outLeft);
            out.append(buffer, static_cast<size_t>(o - buffer));
            // iconv reports what it left unread, so pos moves past the converted part even when
            // the call stopped early.
            pos = text.size() - inLeft;
            if (r == static_cast<size_t>(-1)) {
                // Only the output buffer was full; the next round goes on from pos with an empty
                // one.
                if (errno == E2BIG) continue;
                // EILSEQ or EINVAL: the character at pos cannot be converted.
                out.push_back('?');
                // At least one byte is skipped so that the loop advances, and never more than
                // remain, as when the text ends inside a character.
                pos += std::max<size_t>(1, std::min(charLength(text.substr(pos)), text.size() - pos));
                // Returns the converter to its initial state after the failure.
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};

size_t Utf8Length(std::string_view s) {
    auto lead = static_cast<unsigned char>(s[0]);
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // A stray continuation byte or an invalid lead is skipped alone.
    return 1;
}

size_t SjisLength(std::string_view s) {
    auto lead = static_cast<unsigned char>(s[0]);
    bool doubleByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    return doubleByte ? 2 : 1;
}

}  // namespace

bool StringExtensions::CheckPictograph(std::string_view text) {
    Converter encode("CP932", "UTF-8");
    Converter decode("UTF-8", "CP932");
    // A '?' put in for a lost character makes the texts differ, while a '?' already in the input
    // survives both ways.
    return decode.Convert(encode.Convert(text, Utf8Length), SjisLength) != text;
}

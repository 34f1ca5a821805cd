#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

/// Standard Base64: the RFC 4648 alphabet with "=" padding.
class Base64 {
public:
    /// Text that is not Base64; Reason() says what is wrong without naming the text's use.
    class Error : public std::invalid_argument {
    public:
        explicit Error(const std::string& reason);
        const std::string& Reason() const { return reason_; }

    private:
        std::string reason_;
    };

    static std::string Encode(std::string_view bytes);
    /// As Encode, with a CR LF after every lineLength characters and none after the last line.
    static std::string EncodeLines(std::string_view bytes, size_t lineLength);
    /// Skips ASCII white space. Throws Error for a length (white space aside) that is not a multiple of four
    /// and for any character outside the alphabet, "=" included unless it is one of the last two.
    static std::string Decode(std::string_view text);
};

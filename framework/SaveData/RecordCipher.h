#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace MyLib::SaveData {

/// The encrypted record form: standard Base64 of a fresh 16-byte IV followed by the AES-128-CBC (PKCS#7)
/// cipher text of the record's UTF-8 JSON. The key is the first 16 bytes of a key text; the text itself
/// is never written anywhere, logs and errors included.
class RecordCipher {
public:
    static constexpr size_t kKeySize = 16;
    static constexpr size_t kBlockSize = 16;

    /// Throws std::invalid_argument, with KeyProblem's text, when the key text cannot key the cipher.
    explicit RecordCipher(std::string_view keyText);

    /// Why a key text cannot key the cipher, or empty when it can: the key is its first 16 bytes, so a shorter
    /// text is refused and the rest of a longer one is unused. Names the length, never the text.
    static std::string KeyProblem(std::string_view keyText);
    ~RecordCipher();
    RecordCipher(const RecordCipher&) = delete;
    RecordCipher& operator=(const RecordCipher&) = delete;

    /// A new IV from the strong random generator every time. Throws SaveDataError when OpenSSL fails.
    std::string Encrypt(std::string_view plain) const;
    /// Throws SaveDataError naming what is wrong: not Base64, too short, not whole blocks, bad padding.
    std::string Decrypt(std::string_view stored) const;

    /// The application's cipher, keyed on the current engine's first use by the settings value "recordKey".
    /// Throws SaveDataError when the settings have no key.
    static const RecordCipher& Shared();

    static std::string Base64Encode(std::string_view bytes);
    /// Skips ASCII white space; throws SaveDataError for any other character outside the alphabet or a
    /// length that is not a multiple of four.
    static std::string Base64Decode(std::string_view text);

private:
    std::array<uint8_t, kKeySize> key_{};
};

}  // namespace MyLib::SaveData

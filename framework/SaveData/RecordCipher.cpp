/*
 * Encrypts and decrypts record text through OpenSSL's EVP calls, storing the IV in front of the
 * cipher text and wrapping both in Base64. Encrypt and Decrypt make a context of their own for
 * each call, so the key is the only member they read. Shared builds the cipher on first use and
 * keeps it in an engine service. Bad records and OpenSSL failures come out as SaveDataError, but a
 * key text that is too short comes out as std::invalid_argument.
 */
#include "framework/SaveData/RecordCipher.h"

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "foundation/Extensions/Base64.h"
#include "framework/SaveData/SaveDataError.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace MyLib::SaveData {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The smart pointer frees the context on every way out of the callers, their throws included.
CipherContext NewContext() {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw SaveDataError("The cipher could not be set up");
    return ctx;
}

/// The application's cipher: each engine keys its own from the settings.
struct SharedCipher : engine::EngineService {
    std::unique_ptr<RecordCipher> cipher;
};

std::unique_ptr<RecordCipher>& SharedSlot() { return engine::Engine::Current().Service<SharedCipher>().cipher; }

}  // namespace

std::string RecordCipher::KeyProblem(std::string_view keyText) {
    if (keyText.size() >= kKeySize) return {};
    return "\"recordKey\" must be at least 16 bytes (16 ASCII letters), as its first 16 bytes are the key; it has " +
           std::to_string(keyText.size());
}

RecordCipher::RecordCipher(std::string_view keyText) {
    // The check must come before the copy, which reads 16 bytes without looking at the text's
    // length.
    if (std::string problem = KeyProblem(keyText); !problem.empty()) throw std::invalid_argument(problem);
    std::copy_n(keyText.begin(), kKeySize, key_.begin());
}

// A plain fill of memory that is about to die may be optimised away; OPENSSL_cleanse is not.
RecordCipher::~RecordCipher() { OPENSSL_cleanse(key_.data(), key_.size()); }

std::string RecordCipher::Encrypt(std::string_view plain) const {
    // PKCS#7 adds 1 to 16 bytes, so a full last block still gains another one. 20 bytes of text
    // need 16 + (1 + 1) * 16 = 48 bytes, 16 bytes also need 48, and an empty text needs 32.
    std::string joined(kBlockSize + (plain.size() / kBlockSize + 1) * kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(joined.data());
    // The IV goes straight into the first block of the result, from where EncryptInit reads it
    // below.
    if (RAND_bytes(out, static_cast<int>(kBlockSize)) != 1) {
        throw SaveDataError("The strong random generator gave no initialisation vector");
    }
    CipherContext ctx = NewContext();
    int written = 0;
    int last = 0;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key_.data(), out) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out + kBlockSize, &written, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out + kBlockSize + written, &last) != 1) {
        throw SaveDataError("The record could not be encrypted");
    }
    // Update writes the whole blocks and Final the padded last one: for 20 bytes of text both
    // counts are 16, which gives 48 with the IV.
    joined.resize(kBlockSize + static_cast<size_t>(written) + static_cast<size_t>(last));
    return Base64Encode(joined);
}

std::string RecordCipher::Decrypt(std::string_view stored) const {
    std::string joined = Base64Decode(stored);
    // Even an empty text is stored as an IV and one block of padding, so 32 bytes is the least.
    if (joined.size() < 2 * kBlockSize) {
        throw SaveDataError("The record is too short: " + std::to_string(joined.size()) +
                            " bytes, less than an initialisation vector and one block");
    }
    if (joined.size() % kBlockSize != 0) {
        throw SaveDataError("The record does not end on a whole block: " + std::to_string(joined.size()) + " bytes");
    }
    const auto* in = reinterpret_cast<const unsigned char*>(joined.data());
    std::string plain(joined.size() - kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    CipherContext ctx = NewContext();
    int written = 0;
    int last = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key_.data(), in) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &written, in + kBlockSize, static_cast<int>(plain.size())) != 1) {
        throw SaveDataError("The record could not be decrypted");
    }
    // Update holds back the last block, and Final strips its padding. Of 48 stored bytes, 32 are
    // cipher text; for a 20-byte text Update gives 16 bytes and Final 4, and the resize below cuts
    // the buffer to 20.
    if (EVP_DecryptFinal_ex(ctx.get(), out + written, &last) != 1) {
        throw SaveDataError("The record's padding is wrong: a different key or a damaged record");
    }
    plain.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    return plain;
}

const RecordCipher& RecordCipher::Shared() {
    // A reference to the service's own slot, so the assignment below lasts. When the key is
    // missing or too short the throw leaves the slot empty, and the next call reads the setting
    // again.
    auto& shared = SharedSlot();
    if (!shared) {
        std::optional<std::string> key = engine::Settings::Instance().Get("recordKey");
        if (!key) throw SaveDataError("No record key: the settings have no value \"recordKey\"");
        shared = std::make_unique<RecordCipher>(*key);
    }
    return *shared;
}

std::string RecordCipher::Base64Encode(std::string_view bytes) { return Base64::Encode(bytes); }

std::string RecordCipher::Base64Decode(std::string_view text) {
    // Callers then meet one error type for a damaged record, whichever step finds the damage.
    try {
        return Base64::Decode(text);
    } catch (const Base64::Error& e) {
        throw SaveDataError("The record is not Base64: " + e.Reason());
    }
}

}  // namespace MyLib::SaveData

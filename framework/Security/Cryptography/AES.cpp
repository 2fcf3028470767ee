/*
 * Encrypts bytes or text under a password into Base64 text and turns such text back. Both
 * directions derive the key from the password and the configured salt and use the same
 * initialisation vector, so text reads back in full only while password, salt, vector and
 * iteration count are unchanged.
 */
#include "framework/Security/Cryptography/AES.h"

#include <vector>

#include "engine/core/Error.h"
#include "engine/crypto/Crypto.h"
#include "engine/crypto/TextEncoding.h"
#include "framework/Security/SecurityKeys.h"

namespace Framework::Security::Cryptography {

namespace {
constexpr int kIterations = 1000;

engine::Bytes DeriveKey(std::string_view password) {
    const SecurityKeys& k = SecurityKeys::Current();
    // KeyLength counts bits, while the derivation takes a length in bytes.
    return engine::Crypto::Pbkdf2HmacSha1(engine::Crypto::AsBytes(password), engine::Crypto::AsBytes(k.saltKey), kIterations,
                                          AES::KeyLength / 8);
}
}  // namespace

std::string AES::Encrypt(std::span<const std::uint8_t> value, std::string_view password) {
    const engine::Bytes key = DeriveKey(password);
    engine::Bytes padded(value.begin(), value.end());
    // Zero bytes fill up the last block: 20 bytes become 32, while 16 stay 16 and empty input
    // stays empty. The original length is not recorded, so Decrypt strips trailing zeros instead.
    padded.resize((padded.size() + 15) / 16 * 16, 0);
    const engine::Bytes cipher =
        engine::Crypto::Aes128CbcEncrypt(key, engine::Crypto::AsBytes(SecurityKeys::Current().viKey), padded);
    return engine::Crypto::Base64Encode(cipher);
}

std::string AES::Encrypt(std::string_view value, std::string_view password) {
    return Encrypt(engine::Crypto::AsBytes(value), password);
}

std::string AES::Decrypt(std::string_view value, std::string_view password) {
    engine::Bytes cipher;
    try {
        cipher = engine::Crypto::Base64Decode(value);
    } catch (const engine::Error& e) { throw engine::Error(std::string("AES.Decrypt: the text is ") + e.what()); }
    // Tested before the key is derived, so a cut-off text fails without the 1000 iterations. Empty
    // text passes, 0 being a multiple of 16.
    if (cipher.size() % 16 != 0)
        throw engine::Error("AES.Decrypt: the ciphertext is " + std::to_string(cipher.size()) +
                            " bytes, not a whole number of 16-byte blocks");
    const engine::Bytes key = DeriveKey(password);
    const engine::Bytes plain =
        engine::Crypto::Aes128CbcDecrypt(key, engine::Crypto::AsBytes(SecurityKeys::Current().viKey), cipher);
    std::string text = engine::TextEncoding::DecodeUtf8(std::span<const unsigned char>(plain.data(), plain.size()));
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

}  // namespace Framework::Security::Cryptography

#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Framework::Security::Cryptography {

// Text encryption: AES-128-CBC with a key derived from a password (PBKDF2-HMAC-SHA1, 1000
// iterations, salt SaltKey), IV VIKey, zero padding, output as Base64. The salt and the IV come
// from SecurityKeys.
class AES {
  public:
    static inline int KeyLength = 128;

    static std::string Encrypt(std::span<const std::uint8_t> value, std::string_view password);
    static std::string Encrypt(std::string_view value, std::string_view password);
    // Fails with an engine::Error when `value` is not Base64 or not a whole number of blocks; a
    // wrong password does not fail but yields unreadable text. Trailing NULs are removed.
    static std::string Decrypt(std::string_view value, std::string_view password);
};

}  // namespace Framework::Security::Cryptography

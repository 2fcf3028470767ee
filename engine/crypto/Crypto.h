#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Cryptographic primitives on OpenSSL. Each call builds and frees its own library objects; a
// failure is an engine::Error.
class Crypto {
  public:
    // PBKDF2 (RFC 2898) with HMAC-SHA1: `keyLength` bytes.
    static Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, int iterations,
                                int keyLength);
    // AES-128 in CBC mode with no padding of its own: `data` must be a whole number of 16-byte blocks;
    // key and IV are 16 bytes each.
    static Bytes Aes128CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                  std::span<const std::uint8_t> data);
    static Bytes Aes128CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                  std::span<const std::uint8_t> data);
    // MD5 (RFC 1321).
    static std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data);
    // Standard alphabet, "=" padding, no line breaks.
    static std::string Base64Encode(std::span<const std::uint8_t> data);
    // Accepts what Base64Encode writes, with white space anywhere; anything else is an Error.
    static Bytes Base64Decode(std::string_view text);

    static std::span<const std::uint8_t> AsBytes(std::string_view s) {
        return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
    }
};

}  // namespace engine

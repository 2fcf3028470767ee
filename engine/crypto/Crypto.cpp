/*
 * Wraps OpenSSL's key derivation, AES-128-CBC, MD5 and Base64 in functions that take spans or text
 * and return owned results. The calls share no state. Both AES directions run through one helper,
 * and failures are reported by throwing Error, with the OpenSSL contexts held in smart pointers so
 * that a throw still frees them.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/Error.h"

namespace engine {

namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Padding is switched off, so the output is as long as the input, and a caller with data of
// another length must pad it before encrypting and strip it after decrypting.
Bytes AesCbc(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data,
             bool encrypt) {
    const char* what = encrypt ? "AES encryption" : "AES decryption";
    if (key.size() != 16) throw Error(std::string(what) + ": the key must be 16 bytes, got " + std::to_string(key.size()));
    if (iv.size() != 16)
        throw Error(std::string(what) + ": the initialisation vector must be 16 bytes, got " + std::to_string(iv.size()));
    // Without padding the cipher cannot finish a partial block, so the length is refused here with
    // a clearer message. Empty data passes.
    if (data.size() % 16 != 0)
        throw Error(std::string(what) + ": the data must be a whole number of 16-byte blocks, got " +
                    std::to_string(data.size()) + " bytes");
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    // Padding is on by default in OpenSSL and is turned off once the cipher is set; otherwise
    // encryption would add a block and decryption would try to strip one.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        throw Error(std::string(what) + ": the cipher could not be set up");
    // EVP_CipherUpdate may need room for a block beyond its input. For 32 bytes the buffer starts
    // at 48 and is cut back to the 32 written.
    Bytes out(data.size() + 16);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, data.data(), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
        throw Error(std::string(what) + " failed");
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

// Gives a character's 6-bit value in the standard alphabet, or -1 for anything else. '=' yields -1
// too, which is how padding in the middle of a text is caught.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

Bytes Crypto::Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, int iterations,
                             int keyLength) {
    // Checked before the cast to size_t, where a negative length would become a huge allocation.
    if (iterations < 1 || keyLength < 1) throw Error("PBKDF2: iterations and key length must be positive");
    Bytes key(static_cast<size_t>(keyLength));
    // The password's length is passed along, so it may contain zero bytes and needs no terminator.
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), keyLength, key.data()) != 1)
        throw Error("PBKDF2 key derivation failed");
    return key;
}

Bytes Crypto::Aes128CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> data) {
    return AesCbc(key, iv, data, true);
}

Bytes Crypto::Aes128CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> data) {
    return AesCbc(key, iv, data, false);
}

std::array<std::uint8_t, 16> Crypto::Md5(std::span<const std::uint8_t> data) {
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    std::array<std::uint8_t, 16> out{};
    unsigned int n = 0;
    // The chain stops at the first step that fails, and the digest must fill all 16 bytes to be
    // accepted.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 || EVP_DigestFinal_ex(ctx.get(), out.data(), &n) != 1 ||
        n != out.size())
        throw Error("MD5 digest failed");
    return out;
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> data) {
    // Four characters for every started group of three bytes: 4 bytes give 4 * ((4 + 2) / 3) = 8.
    // EVP_EncodeBlock also writes a terminating zero, which lands on the string's own terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// White space may stand anywhere, but the rest must be complete groups of four with their padding.
// "QUI=" has one '=', decodes to 3 bytes and is cut to the 2 bytes of "AB".
Bytes Crypto::Base64Decode(std::string_view text) {
    // Checked here, so that the library only ever sees well-formed input.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    if (clean.size() % 4 != 0) throw Error("not valid Base64: the length without white space is not a multiple of 4");
    // At most two '=' count as padding. In "A===" the one left over is then rejected at position
    // 1.
    size_t pad = 0;
    while (pad < 2 && pad < clean.size() && clean[clean.size() - 1 - pad] == '=') ++pad;
    // The reported position counts characters after white space was removed, not those of the
    // original text.
    for (size_t i = 0; i + pad < clean.size(); ++i)
        if (Base64Value(clean[i]) < 0) throw Error("not valid Base64: unexpected character at position " + std::to_string(i));
    if (clean.empty()) return {};
    Bytes out(clean.size() / 4 * 3);
    const int n =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0) throw Error("not valid Base64");
    // EVP_DecodeBlock counts the padding as zero bytes in its result, so they are taken off here.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace engine

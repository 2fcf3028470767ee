/*
 * Checks text encryption against fixed results, then its padding, its handling of bad input and
 * its dependence on the configured keys. Most checks encrypt with the built-in password and read
 * the text back. The salt and the initialisation vector are not arguments: they come from the
 * current SecurityKeys, which the whole process shares. A test that replaces them therefore has to
 * put them back, or the fixed results would fail in later tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Error.h"
#include "engine/crypto/Crypto.h"
#include "framework/Security/Cryptography/AES.h"
#include "framework/Security/SecurityKeys.h"

using Framework::Security::SecurityKeys;
using Framework::Security::Cryptography::AES;

namespace {

const std::string kPassword = SecurityKeys{}.secretKey;

// Restores the built-in keys after a test that replaces them.
struct KeysGuard {
    // Being a destructor, this also runs when an exception leaves the test.
    ~KeysGuard() { SecurityKeys::Set(SecurityKeys{}); }
};

TEST(AES, MatchesAnIndependentDerivationAndCipher) {
    // Computed outside the program: PBKDF2-HMAC-SHA1 of the built-in keys (Python hashlib), then
    // AES-128-CBC of the zero-padded text (openssl enc -nopad), then Base64.
    EXPECT_EQ(AES::Encrypt("hello", kPassword), "dVNfgl9h1OCgJqXvWPPS6P==");
    EXPECT_EQ(AES::Encrypt("1234", kPassword), "VqO+Gbqeus5iFuUNC0sQ2z==");
    EXPECT_EQ(AES::Decrypt("dVNfgl9h1OCgJqXvWPPS6P==", kPassword), "hello");
}

// The text is filled up to whole 16-byte blocks, and Base64 then writes 4 characters for every 3
// bytes begun. So 17 bytes become 32 and then 44 characters, while 16 bytes need no further block
// and empty text stays empty.
TEST(AES, ZeroPaddingDecidesTheSize) {
    const struct {
        size_t bytes;
        size_t base64;
    } cases[] = {{0, 0}, {1, 24}, {15, 24}, {16, 24}, {17, 44}, {32, 44}, {33, 64}};
    for (const auto& c : cases) {
        const std::string text(c.bytes, 'x');
        const std::string enc = AES::Encrypt(text, kPassword);
        EXPECT_EQ(enc.size(), c.base64) << c.bytes << " bytes";
        EXPECT_EQ(engine::Crypto::Base64Decode(enc).size(), (c.bytes + 15) / 16 * 16);
        EXPECT_EQ(AES::Decrypt(enc, kPassword), text);
    }
}

TEST(AES, TextsRoundTripAndTrailingNulsAreStripped) {
    for (const std::string& t :
         {std::string("1234"), std::string("-3.25"), std::string("Загрузка началась"), std::string("\xF0\x9F\x8C\x9F star")})
        EXPECT_EQ(AES::Decrypt(AES::Encrypt(t, kPassword), kPassword), t);
    // Zero padding looks the same as NULs ending the text, so those are lost, while a NUL between
    // other characters survives. The explicit lengths keep std::string from stopping at the first
    // NUL.
    EXPECT_EQ(AES::Decrypt(AES::Encrypt(std::string("abc\0\0\0", 6), kPassword), kPassword), "abc");
    EXPECT_EQ(AES::Decrypt(AES::Encrypt(std::string("a\0b", 3), kPassword), kPassword), std::string("a\0b", 3));
}

TEST(AES, MalformedCiphertextFailsButAWrongPasswordDoesNot) {
    EXPECT_THROW(AES::Decrypt("not base64!", kPassword), engine::Error);
    EXPECT_THROW(AES::Decrypt("aGVsbG8=", kPassword), engine::Error);  // 5 bytes: not a whole block
    const std::string enc = AES::Encrypt("secret value", kPassword);
    std::string wrong;
    // Nothing in the ciphertext tells whether the password fits, so a normal return does not prove
    // that it was right.
    EXPECT_NO_THROW(wrong = AES::Decrypt(enc, "otherpwd"));
    EXPECT_NE(wrong, "secret value");
}

TEST(AES, KeysAreSettingsAndTextOnlyReadsBackUnderTheSameKeys) {
    KeysGuard guard;
    const std::string underBuiltIn = AES::Encrypt("hello", kPassword);
    SecurityKeys other;
    other.saltKey = "0123456789abcdef";
    other.viKey = "fedcba9876543210";
    SecurityKeys::Set(other);
    const std::string underOther = AES::Encrypt("hello", kPassword);
    EXPECT_NE(underOther, underBuiltIn);
    EXPECT_EQ(AES::Decrypt(underOther, kPassword), "hello");
    EXPECT_NE(AES::Decrypt(underBuiltIn, kPassword), "hello");
}

TEST(AES, BadKeysAreRejectedWithoutShowingThem) {
    KeysGuard guard;
    SecurityKeys bad;
    // This has 15 characters, one short of the 16-byte AES block that the vector must fill.
    bad.viKey = "short-secret-iv";
    try {
        SecurityKeys::Set(bad);
        ADD_FAILURE();
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("initialisation vector"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find("short-secret-iv"), std::string::npos);
    }
    // A rejected set leaves the keys in force as they were.
    EXPECT_EQ(SecurityKeys::Current().viKey, SecurityKeys{}.viKey);
}

}  // namespace

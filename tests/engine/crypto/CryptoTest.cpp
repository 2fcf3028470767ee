/*
 * Compares key derivation, AES-128 in CBC mode, MD5 and Base64 with published test vectors, and
 * checks which inputs are refused with an Error. Binary values are written as hex text and pass
 * through FromHex on the way in and Hex on the way out, so a failed comparison prints something
 * readable. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Error.h"
#include "engine/crypto/Crypto.h"

using namespace engine;

namespace {

// Writes the high half of each byte first, in lower case to match the expected texts: 0x0c gives
// "0c", with its leading zero.
std::string Hex(std::span<const std::uint8_t> b) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    for (auto x : b) {
        s.push_back(kHex[x >> 4]);
        s.push_back(kHex[x & 15]);
    }
    return s;
}

// Takes two digits at a time, so "2b7e" gives 0x2b, 0x7e. The text must have an even length, since
// a last single digit would be read as a byte of its own; std::stoi throws where a pair does not
// start with a hex digit.
Bytes FromHex(std::string_view h) {
    Bytes b;
    for (size_t i = 0; i < h.size(); i += 2)
        b.push_back(static_cast<std::uint8_t>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
    return b;
}

}  // namespace

TEST(Crypto, Pbkdf2HmacSha1MatchesTheRfc6070Vectors) {
    const struct {
        int iterations;
        const char* key;
    } cases[] = {
        {1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {4096, "4b007901b765489abead49d926f721d065a429c1"},
    };
    // The final 20 is the wanted key length in bytes, the size of one SHA-1 digest, hence 40 hex
    // digits in each expected key.
    for (const auto& c : cases)
        EXPECT_EQ(Hex(Crypto::Pbkdf2HmacSha1(Crypto::AsBytes("password"), Crypto::AsBytes("salt"), c.iterations, 20)), c.key);
}

TEST(Crypto, Aes128CbcMatchesTheNistVectorsWithoutPadding) {
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    // Two blocks go in and exactly two come out, so no padding block is added. The second block
    // also depends on the first one's cipher text, which checks the chaining.
    const Bytes cipher = Crypto::Aes128CbcEncrypt(key, iv, plain);
    EXPECT_EQ(Hex(cipher), "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
    EXPECT_EQ(Crypto::Aes128CbcDecrypt(key, iv, cipher), plain);
}

TEST(Crypto, Aes128CbcRejectsPartialBlocksAndWrongKeySizes) {
    // One 16-byte value serves as key and as IV. The 8-byte one takes each place in turn, so both
    // lengths are checked separately, and 17 and 15 bytes lie on either side of a whole block.
    // Empty input counts as zero whole blocks.
    const Bytes k16(16, 1), k8(8, 1);
    EXPECT_THROW(Crypto::Aes128CbcEncrypt(k16, k16, Bytes(17, 0)), Error);
    EXPECT_THROW(Crypto::Aes128CbcDecrypt(k16, k16, Bytes(15, 0)), Error);
    EXPECT_THROW(Crypto::Aes128CbcEncrypt(k8, k16, Bytes(16, 0)), Error);
    EXPECT_THROW(Crypto::Aes128CbcEncrypt(k16, k8, Bytes(16, 0)), Error);
    EXPECT_TRUE(Crypto::Aes128CbcEncrypt(k16, k16, Bytes{}).empty());
}

TEST(Crypto, Md5MatchesKnownDigests) {
    EXPECT_EQ(Hex(Crypto::Md5(Crypto::AsBytes(""))), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hex(Crypto::Md5(Crypto::AsBytes("The quick brown fox jumps over the lazy dog"))),
              "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(Crypto, Base64RoundTripsTheRfc4648Vectors) {
    // Lengths 0 to 6 go through each remainder modulo 3 twice or more, and so through no, one and
    // two padding signs.
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(Crypto::Base64Encode(Crypto::AsBytes(plain)), text);
        const Bytes back = Crypto::Base64Decode(text);
        EXPECT_EQ(std::string(back.begin(), back.end()), plain);
    }
    // Line breaks and a trailing space are skipped, leaving "Zm9v" and "YmFy", which are "foo" and
    // "bar".
    const Bytes spaced = Crypto::Base64Decode("Zm9v\r\nYmFy ");
    EXPECT_EQ(std::string(spaced.begin(), spaced.end()), "foobar");
}

TEST(Crypto, Base64RejectsMalformedText) {
    // In turn: a length that is no multiple of four, two characters outside the alphabet, a letter
    // after padding, and a lone digit whose 6 bits cannot make a byte.
    for (const char* bad : {"Zm9", "Zm9v!A==", "#m9v", "Zg=a", "Z==="}) EXPECT_THROW(Crypto::Base64Decode(bad), Error) << bad;
}

/*
 * Checks that preferences are encrypted on the way into the settings store and come back
 * unchanged. The setters store Base64 ciphertext. The getters first compare the stored text with
 * the default's text and decrypt only when they differ, throwing engine::Error if the text cannot
 * be decrypted or parsed. The keys are shared by the whole process, so the fixture puts the
 * defaults back after each test.
 */
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Error.h"
#include "framework/Security/Cryptography/AES.h"
#include "framework/Security/SafePlayerPrefs.h"
#include "framework/Security/SecurityKeys.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/TempSettings.h"

using Framework::Security::SafePlayerPrefs;
using Framework::Security::SecurityKeys;

namespace {

// Looks only at the length, which must be a positive multiple of 4, and at the alphabet; where '='
// stands is not checked.
bool IsBase64(const std::string& s) {
    if (s.empty() || s.size() % 4 != 0) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=')) return false;
    return true;
}

struct SafePlayerPrefsTest : FrameworkFixture {
    // Without this, keys set by one test would stay in force for the tests that follow it.
    ~SafePlayerPrefsTest() override { SecurityKeys::Set(SecurityKeys{}); }
    TempSettings settings;
};

TEST_F(SafePlayerPrefsTest, AnIntegerIsStoredAsBase64CiphertextAndReadBack) {
    SafePlayerPrefs::SetInt("k", 1234);
    const std::string stored = settings.store().GetString("k", "");
    EXPECT_TRUE(IsBase64(stored)) << stored;
    // Four digits are padded to one block of 16 bytes, and Base64 turns 16 bytes into 24
    // characters.
    EXPECT_EQ(stored.size(), 24u);  // one block
    EXPECT_EQ(stored.find("1234"), std::string::npos);
    settings.Reopen();
    EXPECT_EQ(SafePlayerPrefs::GetInt("k", 0), 1234);
}

TEST_F(SafePlayerPrefsTest, ValuesOfEveryKindComeBackUnchanged) {
    const int ints[] = {0, -1, 7, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int v : ints) {
        SafePlayerPrefs::SetInt("i", v);
        // The default 99 is not among the values, so a read that fell back to it would fail here.
        EXPECT_EQ(SafePlayerPrefs::GetInt("i", 99), v);
    }
    const float floats[] = {0.0f, -0.0f, 0.1f, 3.14159274f, -1e-20f, 1e30f, std::numeric_limits<float>::denorm_min()};
    for (float v : floats) {
        SafePlayerPrefs::SetFloat("f", v);
        const float back = SafePlayerPrefs::GetFloat("f", 99);
        // The sign is compared separately because -0.0f == 0.0f is true and would hide a lost
        // sign.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
        EXPECT_EQ(back, v);
    }
    // The lengths cover the padding: empty, less than a block, exactly 16 bytes, multi-byte UTF-8
    // text, and 40 bytes, which need a third block.
    const std::string texts[] = {"", "hello", "sixteen bytes!!!", "Загрузка началась", std::string(40, 'x')};
    for (const auto& v : texts) {
        SafePlayerPrefs::SetString("s", v);
        EXPECT_EQ(SafePlayerPrefs::GetString("s", "default"), v);
    }
}

TEST_F(SafePlayerPrefsTest, AnAbsentKeyOrAStoredDefaultTextGivesTheDefaultWithoutDecrypting) {
    EXPECT_EQ(SafePlayerPrefs::GetInt("none", 42), 42);
    EXPECT_EQ(SafePlayerPrefs::GetFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(SafePlayerPrefs::GetString("none", "d"), "d");
    // Plain "5" is not ciphertext; equal to the default's text, it is taken as the default.
    settings.store().SetString("plain", "5");
    EXPECT_EQ(SafePlayerPrefs::GetInt("plain", 5), 5);
    EXPECT_FALSE(settings.store().HasKey("none"));  // a read never writes
}

TEST_F(SafePlayerPrefsTest, StoredTextThatIsNotCiphertextOrNotANumberIsAnError) {
    // "6" differs from the default's text "5", so unlike an equal text it goes on to decryption,
    // where it fails.
    settings.store().SetString("plain", "6");
    EXPECT_THROW(SafePlayerPrefs::GetInt("plain", 5), engine::Error);
    // "AAAA" decodes to 3 bytes, short of the 16 that a block needs.
    settings.store().SetString("short", "AAAA");  // Base64, but not a whole block
    EXPECT_THROW(SafePlayerPrefs::GetString("short", ""), engine::Error);
    // This one decrypts correctly and fails only afterwards, when the text is read as a number.
    SafePlayerPrefs::SetString("word", "twelve");
    EXPECT_THROW(SafePlayerPrefs::GetInt("word", 0), engine::Error);
    EXPECT_THROW(SafePlayerPrefs::GetFloat("word", 0), engine::Error);
    // The same call has just been seen to throw, so the catch is reached. The message must not
    // contain the decrypted text, since messages may end up in logs.
    try {
        SafePlayerPrefs::GetInt("word", 0);
    } catch (const engine::Error& e) {
        EXPECT_EQ(std::string(e.what()).find("twelve"), std::string::npos) << "a protected value reached a message";
    }
}

TEST_F(SafePlayerPrefsTest, ConfiguredKeysReplaceTheBuiltInOnes) {
    SafePlayerPrefs::SetString("s", "secret text");
    const std::string builtIn = settings.store().GetString("s", "");
    // Only the password is changed; the other key fields keep their defaults.
    SecurityKeys keys;
    keys.secretKey = "0therPw1";
    SecurityKeys::Set(keys);
    EXPECT_EQ(SafePlayerPrefs::secretKey(), "0therPw1");
    EXPECT_NE(SafePlayerPrefs::GetString("s", ""), "secret text");  // unreadable under another password
    SafePlayerPrefs::SetString("s", "secret text");
    // The same text under another password gives different ciphertext, which shows that the new
    // key is used for writing as well as for reading.
    EXPECT_NE(settings.store().GetString("s", ""), builtIn);
    EXPECT_EQ(SafePlayerPrefs::GetString("s", ""), "secret text");
}

}  // namespace

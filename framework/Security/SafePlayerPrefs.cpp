/*
 * Keeps preference values in the settings store as encrypted text. SetInt and SetFloat turn the
 * number into text and go through SetString, which encrypts it before writing. GetInt and GetFloat
 * take the way back: GetString fetches and decrypts, then ParseNumber turns the text into a number
 * or throws. Both directions use the secret key configured at the time of the call.
 */
#include "framework/Security/SafePlayerPrefs.h"

#include <charconv>
#include <system_error>
#include <type_traits>

#include "engine/core/Error.h"
#include "engine/core/NumberText.h"
#include "engine/services/SettingsStore.h"
#include "framework/Security/Cryptography/AES.h"
#include "framework/Security/SecurityKeys.h"

namespace Framework::Security {

using Cryptography::AES;

namespace {

// The whole text must be the number; the value itself is never put in the message, it may be a
// protected one.
template <class N>
N ParseNumber(const std::string& text, const std::string& key, const char* kind) {
    N value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    bool ok = false;
    if constexpr (std::is_floating_point_v<N>) {
        ok = engine::ReadFloat(text, value);
    } else {
        const auto [end, ec] = std::from_chars(first, last, value);
        // from_chars stops at the first character that does not fit, so "12abc" yields 12 with
        // `end` short of `last`; the second test turns that into a failure.
        ok = ec == std::errc() && end == last;
    }
    if (!ok || text.empty()) throw engine::Error("the protected preference \"" + key + "\" does not hold " + kind);
    return value;
}

}  // namespace

const std::string& SafePlayerPrefs::secretKey() { return SecurityKeys::Current().secretKey; }

std::string SafePlayerPrefs::GetString(const std::string& _key, const std::string& _defValue) {
    const std::string text = engine::SettingsStore::Current().GetString(_key, _defValue);
    // For a missing key the store hands back the default, which is plain text and must not reach
    // Decrypt.
    if (text == _defValue) return _defValue;
    return AES::Decrypt(text, secretKey());
}

void SafePlayerPrefs::SetString(const std::string& _key, const std::string& _value) {
    engine::SettingsStore::Current().SetString(_key, AES::Encrypt(std::string_view(_value), secretKey()));
}

std::string SafePlayerPrefs::IntText(std::int32_t value) { return std::to_string(value); }

std::string SafePlayerPrefs::FloatText(float value) { return engine::FloatText(value); }

std::int32_t SafePlayerPrefs::GetInt(const std::string& _key, std::int32_t _defValue) {
    // The default travels as text too: with a default of 5 and no entry, GetString returns "5",
    // which is parsed back to 5.
    return ParseNumber<std::int32_t>(GetString(_key, IntText(_defValue)), _key, "a 32-bit whole number");
}

void SafePlayerPrefs::SetInt(const std::string& _key, std::int32_t _value) { SetString(_key, IntText(_value)); }

float SafePlayerPrefs::GetFloat(const std::string& _key, float _defValue) {
    return ParseNumber<float>(GetString(_key, FloatText(_defValue)), _key, "a number");
}

void SafePlayerPrefs::SetFloat(const std::string& _key, float _value) { SetString(_key, FloatText(_value)); }

}  // namespace Framework::Security

#pragma once
#include <cstdint>
#include <string>

namespace Framework::Security {

// Protected entries of the settings store: each value is stored as the Base64 text of its
// AES-encrypted UTF-8 text, under the caller's key. The password is the configured secret key
// (SecurityKeys); a read never writes.
class SafePlayerPrefs {
  public:
    // The password handed to AES for every value.
    static const std::string& secretKey();

    // A stored text equal to the default is the default, returned without decrypting. Stored
    // text that is not Base64 or not whole blocks is an engine::Error.
    static std::string GetString(const std::string& _key, const std::string& _defValue);
    static void SetString(const std::string& _key, const std::string& _value);
    // Decimal text; a decrypted text that is not a 32-bit number is an engine::Error.
    static std::int32_t GetInt(const std::string& _key, std::int32_t _defValue);
    static void SetInt(const std::string& _key, std::int32_t _value);
    // The shortest text that reads back as the same float.
    static float GetFloat(const std::string& _key, float _defValue);
    static void SetFloat(const std::string& _key, float _value);

    static std::string IntText(std::int32_t value);
    static std::string FloatText(float value);
};

}  // namespace Framework::Security

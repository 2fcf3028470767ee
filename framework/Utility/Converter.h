#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/math/Color.h"

namespace Framework::Utility {

// Stateless conversions of the framework's toolbox.
class Converter {
  public:
    // "FF0000" → red: an optional "0x" prefix, then 1–8 hex digits; bits 24–31 are ignored. The
    // empty text is grey. Anything else is an engine::Error (format, or overflow past 8 digits).
    static engine::Color StringToColor(std::string_view s);
    // A JSON object with the fields of `txt` when it is one, an empty object when it is not JSON
    // or not an object, and JSON null for the empty text.
    static engine::Json TextToJSON(std::string_view txt);
    // "mm:ss", each at least two digits: 61 → "01:01", 6005 → "100:05", −61 → "-01:-01".
    static std::string SecondsToTimeString(int seconds);
    // 32 lowercase hex digits of the MD5 digest of the UTF-8 text.
    static std::string Md5Sum(std::string_view strToEncrypt);
    // 1500 → "1,5k", 1234567 → "1,235M"; below 1000 the whole number with "," between groups.
    static std::string GetKNotation(std::int64_t value);
    // The text's UTF-16 code units, two bytes each, low byte first.
    static std::vector<std::uint8_t> StringToBytesArray(std::string_view str);
    // The inverse; an odd byte count is an engine::Error.
    static std::string BytesArrayToString(std::span<const std::uint8_t> bytes);
};

}  // namespace Framework::Utility

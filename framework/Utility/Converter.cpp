/*
 * Converts between text and colours, JSON, times, digests, shortened numbers and UTF-16 bytes. The
 * public methods keep no state and do not depend on one another. The longest path is GetKNotation,
 * which picks a power of 1000 and then leaves the digits to Grouped for small or negative values,
 * or to FormatDecimals for scaled ones.
 */
#include "framework/Utility/Converter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Hex.h"
#include "engine/crypto/Crypto.h"
#include "engine/crypto/TextEncoding.h"

namespace Framework::Utility {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// At least two digits, the sign in front: −1 → "-01".
std::string TwoDigits(std::int64_t v) {
    const bool neg = v < 0;
    std::string digits = std::to_string(neg ? -v : v);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return neg ? "-" + digits : digits;
}

// The whole number with "," between groups of three digits.
std::string Grouped(std::int64_t value) {
    const bool neg = value < 0;
    // Through unsigned, so the smallest value has a magnitude too.
    const std::uint64_t mag = neg ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(mag);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come form whole groups: in "1234567" before
        // the 2 (six left) and before the 5 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return neg ? "-" + out : out;
}

// A positive double with at most `decimals` decimals, trailing zeros dropped. As the platform's
// custom number formats do, the value is first taken to 15 significant digits and then rounded
// half away from zero on those decimal digits.
std::string FormatDecimals(double v, int decimals) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", v);  // d.dddddddddddddde±XX
    const std::string s = buf;
    const size_t e = s.find('e');
    const int exp10 = std::stoi(s.substr(e + 1));
    std::string mant = s.substr(0, 1) + s.substr(2, e - 2);  // 15 digits, point after the first
    // Digits of the integer part and of the kept fraction.
    int pointAt = exp10 + 1;  // digits before the decimal point
    // Values below 1 get leading zeros so that one integer digit exists: 0.05 has exponent −2, two
    // zeros are put in front, and the point falls after the first.
    if (pointAt <= 0) {
        mant.insert(0, static_cast<size_t>(1 - pointAt), '0');
        pointAt = 1;
    }
    const size_t keep = static_cast<size_t>(pointAt + decimals);
    // One digit beyond the kept ones must exist, because it decides the rounding.
    if (mant.size() < keep + 1) mant.append(keep + 1 - mant.size(), '0');
    std::string kept = mant.substr(0, keep);
    if (mant[keep] >= '5') {
        // Adds one to the last kept digit and carries leftwards through nines.
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
            } else {
                ++kept[static_cast<size_t>(i)];
                break;
            }
        }
        // The carry ran off the front: 9.999 with two decimals keeps "999", which becomes "000",
        // then "1000" with the point one place later, giving 10.
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            ++pointAt;
        }
    }
    std::string intPart = kept.substr(0, static_cast<size_t>(pointAt));
    std::string frac = kept.substr(static_cast<size_t>(pointAt));
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    const size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
    return frac.empty() ? intPart : intPart + "." + frac;
}

}  // namespace

engine::Color Converter::StringToColor(std::string_view s) {
    if (s.empty()) return {0.5f, 0.5f, 0.5f, 1.0f};
    std::string_view digits = s;
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.remove_prefix(2);
    if (digits.empty()) throw engine::Error("\"" + std::string(s) + "\" is not a hexadecimal colour code");
    std::uint32_t v = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        const int d = HexDigit(digits[i]);
        if (d < 0) throw engine::Error("\"" + std::string(s) + "\" is not a hexadecimal colour code");
        // Leading zeros count towards the limit, so nine zeros are rejected as well.
        if (i >= 8) throw engine::Error("\"" + std::string(s) + "\" has more than 8 hexadecimal digits: too large for 32 bits");
        v = v << 4 | static_cast<std::uint32_t>(d);
    }
    // Short codes are read as plain numbers, not expanded: "F00" is 0x000F00, a dark green.
    return {static_cast<float>(v >> 16 & 0xFF) / 255.0f, static_cast<float>(v >> 8 & 0xFF) / 255.0f,
            static_cast<float>(v & 0xFF) / 255.0f, 1.0f};
}

engine::Json Converter::TextToJSON(std::string_view txt) {
    if (txt.empty()) return nullptr;
    engine::Json out = engine::Json::object();
    // With exceptions turned off, malformed text gives a discarded value instead of throwing; it
    // is not an object, so `out` stays empty.
    engine::Json parsed = engine::Json::parse(txt, nullptr, false);
    if (parsed.is_object()) out = std::move(parsed);
    return out;
}

std::string Converter::SecondsToTimeString(int seconds) {
    const std::int64_t s = seconds;
    // Division truncates toward zero and the remainder follows the sign of `s`, so −5 gives
    // "00:-05".
    return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
}

std::string Converter::Md5Sum(std::string_view strToEncrypt) {
    return engine::ToHex(engine::Crypto::Md5(engine::Crypto::AsBytes(strToEncrypt)));
}

std::string Converter::GetKNotation(std::int64_t value) {
    static constexpr const char* kSuffix[] = {"", "k", "M", "G", "T", "P", "E", "Z", "Y"};
    // value + 1 wraps for the largest value, which is then written in full.
    const auto next = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) + 1);
    int e = -6;
    double p = 0;
    // Tries 1, 1000, 1000000 and so on until the power reaches value + 1, leaving `e` three below
    // that power's exponent. For 1500 it stops at 1000000 with e = 3. The extra one makes exactly
    // 1000 move up to "1k", while 999 stops at 1000 with e = 0.
    do {
        p = std::pow(10.0, e + 6);
        e += 3;
    } while (p < static_cast<double>(next));
    // Negative values stop at the first power, so they are written in full whatever their size:
    // −1500 gives "-1,500".
    if (e < 3) return Grouped(value);
    // Thousands get two decimals, larger units three: 12345 gives "12,35k". The unit is chosen
    // before rounding, so 999999 gives "1000k".
    std::string text = FormatDecimals(static_cast<double>(value) / std::pow(10.0, e), e == 3 ? 2 : 3);
    for (char& c : text)
        if (c == '.') c = ',';
    return text + kSuffix[e / 3];
}

std::vector<std::uint8_t> Converter::StringToBytesArray(std::string_view str) {
    // A character outside the basic plane becomes a surrogate pair and so takes four bytes.
    const std::u16string units = engine::TextEncoding::Utf8ToUtf16(str);
    std::vector<std::uint8_t> out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        out.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return out;
}

std::string Converter::BytesArrayToString(std::span<const std::uint8_t> bytes) {
    // The loop below reads bytes in pairs; this check keeps `i + 1` within the span.
    if (bytes.size() % 2 != 0)
        throw engine::Error("BytesArrayToString: " + std::to_string(bytes.size()) +
                            " bytes is an odd count; UTF-16 needs two bytes a unit");
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i < bytes.size(); i += 2) units.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    return engine::TextEncoding::Utf16ToUtf8(units);
}

}  // namespace Framework::Utility

#pragma once
#include <span>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 and UTF-16 conversions. Text inside the engine is UTF-8; invalid input never fails but
// becomes the replacement character U+FFFD, one for each maximal invalid subsequence.
class TextEncoding {
  public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Valid UTF-8 made from any bytes.
    static std::string DecodeUtf8(std::span<const unsigned char> bytes);
    static std::string DecodeUtf8(std::string_view bytes) {
        return DecodeUtf8(std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    }
    // UTF-16 code units; characters outside the basic plane become surrogate pairs.
    static std::u16string Utf8ToUtf16(std::string_view utf8);
    // Lone surrogates become the replacement character.
    static std::string Utf16ToUtf8(std::u16string_view utf16);

    // Walks UTF-8 one code point at a time; returns the code point (or U+FFFD) and advances `at`.
    static char32_t NextCodePoint(std::span<const unsigned char> bytes, size_t& at);
    static void AppendUtf8(std::string& out, char32_t cp);
};

}  // namespace engine

/*
 * Converts between UTF-8 and UTF-16 one code point at a time. NextCodePoint checks and decodes a
 * single sequence and moves the caller's index past it, and AppendUtf8 encodes one code point onto
 * a string. The whole-string conversions are loops over these two, with the surrogate arithmetic
 * done in place. No state is kept between calls.
 */
#include "engine/crypto/TextEncoding.h"

namespace engine {

// Requires `at` < b.size(), since the lead byte is read unchecked. It moves `at` forward by at
// least one byte even on bad input, which is what ends the callers' loops.
char32_t TextEncoding::NextCodePoint(std::span<const unsigned char> b, size_t& at) {
    const unsigned char lead = b[at];
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // Length and the allowed range of the second byte by lead byte (Unicode table 3-7): this
    // rejects overlong forms, surrogates and values above U+10FFFF at the earliest byte.
    int len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        len = 2;
    else if (lead == 0xE0)
        len = 3, lo = 0xA0;
    else if (lead >= 0xE1 && lead <= 0xEC)
        len = 3;
    else if (lead == 0xED)
        len = 3, hi = 0x9F;
    else if (lead >= 0xEE && lead <= 0xEF)
        len = 3;
    else if (lead == 0xF0)
        len = 4, lo = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3)
        len = 4;
    else if (lead == 0xF4)
        len = 4, hi = 0x8F;
    else {
        // A stray continuation byte, C0, C1 or F5 to FF cannot start a sequence, so it is consumed
        // alone.
        ++at;
        return kReplacement;
    }
    // The mask drops the length bits of the lead byte. For E2 82 AC it leaves 2; the loop then
    // gives 0x82 and finally 0x20AC.
    char32_t cp = lead & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    size_t i = at + 1;
    for (int k = 1; k < len; ++k, ++i) {
        const unsigned char lower = k == 1 ? lo : 0x80, upper = k == 1 ? hi : 0xBF;
        if (i >= b.size() || b[i] < lower || b[i] > upper) {
            // The byte that broke the sequence is not consumed: E2 82 41 gives one U+FFFD, and the
            // next call returns 'A'.
            at = i;  // the maximal subpart so far becomes one replacement
            return kReplacement;
        }
        cp = cp << 6 | (b[i] & 0x3F);
    }
    at = i;
    return cp;
}

// Does not check `cp`: a surrogate would be written as three bytes of invalid UTF-8. The callers
// here pass only decoded code points or kReplacement.
void TextEncoding::AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | cp >> 6));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | cp >> 12));
        out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | cp >> 18));
        out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string TextEncoding::DecodeUtf8(std::span<const unsigned char> bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) AppendUtf8(out, NextCodePoint(bytes, at));
    return out;
}

std::u16string TextEncoding::Utf8ToUtf16(std::string_view utf8) {
    const std::span<const unsigned char> b(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
    std::u16string out;
    // Enough for any input: one to three bytes become one unit, four bytes become two, and a
    // replacement takes one unit for at least one byte.
    out.reserve(utf8.size());
    for (size_t at = 0; at < b.size();) {
        const char32_t cp = NextCodePoint(b, at);
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 leaves v = 0xF600; its upper ten bits are 0x3D and its lower ten 0x200,
            // giving D83D DE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

std::string TextEncoding::Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        // A high surrogate counts as half of a pair only when a low one follows. Otherwise it
        // alone is replaced and the next unit is read afresh: D83D 0041 gives U+FFFD and 'A'.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (static_cast<char32_t>(s[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace engine

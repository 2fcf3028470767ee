/*
 * Converts texts between UTF-8 and UTF-16 and checks that broken input in either form turns into
 * U+FFFD instead of being dropped or refused.
 */
#include <gtest/gtest.h>

#include "engine/crypto/TextEncoding.h"

using engine::TextEncoding;

TEST(TextEncoding, Utf16RoundTripsEveryPlane) {
    // The escaped bytes are U+1F600, and U+10FFFF, the last code point there is.
    const std::string texts[] = {"", "plain", "Загрузка", "日本語", "emoji \xF0\x9F\x98\x80 end", "\xF4\x8F\xBF\xBF"};
    for (const auto& t : texts) EXPECT_EQ(TextEncoding::Utf16ToUtf8(TextEncoding::Utf8ToUtf16(t)), t);
    // 0x1F600 - 0x10000 = 0xF600; its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200,
    // give 0xDE00.
    EXPECT_EQ(TextEncoding::Utf8ToUtf16("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}));
}

TEST(TextEncoding, InvalidUtf8BecomesOneReplacementPerMaximalSubpart) {
    const std::string R = "\xEF\xBF\xBD";
    // Some literals are split because a hex escape runs on over following hex digits: "\x80b"
    // would not be two characters.
    const struct {
        std::string in, out;
    } cases[] = {
        {"a\x80"
         "b",
         "a" + R + "b"},      // stray continuation byte
        {"\xC0\xAF", R + R},  // overlong lead: never valid
        {"\xE2\x82", R},      // truncated three-byte form
        {"\xE2\x82"
         "A",
         R + "A"},                                             // cut short by a plain character
        {"\xED\xA0\x80", R + R + R},                           // encoded surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},                   // above U+10FFFF
        {"\xF0\x9F\x98", R},                                   // truncated four-byte form
        {std::string("ok\0\0", 4), std::string("ok\0\0", 4)},  // NULs are characters
    };
    for (const auto& c : cases) EXPECT_EQ(TextEncoding::DecodeUtf8(c.in), c.out);
}

TEST(TextEncoding, LoneSurrogatesBecomeReplacementCharacters) {
    // The first surrogate is followed by a letter instead of its low half; the second has no high
    // half before it.
    EXPECT_EQ(TextEncoding::Utf16ToUtf8(std::u16string{u'a', 0xD800, u'b', 0xDC00}),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

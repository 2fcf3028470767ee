/*
 * Pins down the exact results of the text conversions: colours, JSON, times, MD5, short number
 * forms and UTF-16 bytes. Each conversion is a static call without shared state, so the tests are
 * independent of each other. Several run a table of inputs and print the failing one. The edge
 * cases matter most, as they fix which bad input throws and which gets a substitute value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "framework/Utility/Converter.h"

using Framework::Utility::Converter;

// The digits form one number with blue in the lowest byte, so "8" is a blue of 8/255. In
// "80FF0000" the 80 is dropped and alpha stays 1. Empty text is not an error but gives grey.
TEST(Converter, StringToColorReadsHexCodesAndIgnoresTheTopByte) {
    const struct {
        const char* in;
        engine::Color out;
    } cases[] = {
        {"", {0.5f, 0.5f, 0.5f, 1}}, {"FF0000", {1, 0, 0, 1}}, {"0xFF", {0, 0, 1, 1}},     {"80FF0000", {1, 0, 0, 1}},
        {"0X00ff00", {0, 1, 0, 1}},  {"ffFFff", {1, 1, 1, 1}}, {"FFFFFFFF", {1, 1, 1, 1}}, {"8", {0, 0, 8 / 255.0f, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(Converter::StringToColor(c.in), c.out) << c.in;
}

TEST(Converter, StringToColorRejectsWhatIsNotAHexNumberOfUpToEightDigits) {
    for (const char* bad : {"#FF0000", "123456789", "0x", "GG", " FF", "-1", "FF "})
        EXPECT_THROW(Converter::StringToColor(bad), engine::Error) << bad;
}

TEST(Converter, TextToJsonKeepsObjectsAndGivesEmptyObjectsOtherwise) {
    // Empty text gives null, while text that is broken or holds something other than an object
    // gives {}, so a caller can tell the two apart.
    EXPECT_TRUE(Converter::TextToJSON("").is_null());
    for (const char* notObject : {"not json", "[1, 2]", "42", "{\"open\": "}) {
        const engine::Json j = Converter::TextToJSON(notObject);
        EXPECT_TRUE(j.is_object() && j.empty()) << notObject;
    }
    const engine::Json j = Converter::TextToJSON(R"({"level": 3, "stars": [1, 2], "name": "Tumble"})");
    EXPECT_EQ(j["level"], 3);
    EXPECT_EQ(j["stars"].size(), 2u);
    EXPECT_EQ(j["name"], "Tumble");
}

// Minutes are not carried into hours. Division truncates towards zero, so both parts of a negative
// time carry the sign: -61 splits into -1 and -1, and -5 into 0 and -5. The sign does not count
// towards the two digits.
TEST(Converter, SecondsToTimeStringPadsEachPartToTwoDigits) {
    const std::pair<int, const char*> cases[] = {{0, "00:00"},     {59, "00:59"},    {61, "01:01"},  {3600, "60:00"},
                                                 {6005, "100:05"}, {-61, "-01:-01"}, {-5, "00:-05"}, {INT_MIN, "-35791394:-08"}};
    for (const auto& [s, text] : cases) EXPECT_EQ(Converter::SecondsToTimeString(s), text) << s;
}

TEST(Converter, Md5SumIsLowercaseHexOfTheUtf8Text) {
    EXPECT_EQ(Converter::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Converter::Md5Sum("hello"), "5d41402abc4b2a76b9719d911017c592");
    EXPECT_EQ(Converter::Md5Sum("Загрузка"), "2cadf42b2a044fe2b3c8e7574d845867");
}

// The unit is chosen before rounding: 999999 is still in thousands, and 999.999 rounds to 1000k
// rather than 1M. In these cases thousands keep up to two decimals and millions three. Negative
// values are not shortened but grouped with commas.
TEST(Converter, GetKNotationShortensWithSuffixesAndCommaDecimals) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1k"},
        {1001, "1k"},
        {1500, "1,5k"},
        {12340, "12,34k"},
        {999999, "1000k"},
        {1000000, "1M"},
        {1234567, "1,235M"},
        {2500000000, "2,5G"},
        {1000000000000000, "1P"},
        {1005, "1,01k"},  // 15 significant digits first, then half away from zero
        {-5000, "-5,000"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},  // value + 1 overflows
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(Converter::GetKNotation(v), text) << v;
}

TEST(Converter, Utf16BytesAreLowByteFirstAndRoundTripEveryText) {
    EXPECT_EQ(Converter::StringToBytesArray("AB"), (std::vector<std::uint8_t>{0x41, 0, 0x42, 0}));
    // A character beyond 16 bits becomes a surrogate pair: here D83D and DE00, each stored low
    // byte first.
    EXPECT_EQ(Converter::StringToBytesArray("\xF0\x9F\x98\x80"), (std::vector<std::uint8_t>{0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_TRUE(Converter::StringToBytesArray("").empty());
    const std::string texts[] = {"", "Tumblestar", "Загрузка завершилась", "星 \xF0\x9F\x8C\x9F", std::string("nul\0in", 6)};
    for (const std::string& t : texts) EXPECT_EQ(Converter::BytesArrayToString(Converter::StringToBytesArray(t)), t);
}

TEST(Converter, AnOddByteCountIsAnError) {
    // Each UTF-16 unit takes two bytes, so the third byte here is half a unit.
    const std::vector<std::uint8_t> odd{0x41, 0, 0x42};
    EXPECT_THROW(Converter::BytesArrayToString(odd), engine::Error);
}

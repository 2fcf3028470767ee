/*
 * Checks the lower-case hex form of byte strings and a byte array.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Hex.h"

namespace {

TEST(Hex, EveryByteIsTwoLowerCaseDigits) {
    // The zero byte needs an explicit length, as a plain literal would end at it.
    const std::pair<std::string, std::string> rows[] = {
        {"", ""}, {std::string("\0", 1), "00"}, {"\x0f\xf0\xff", "0ff0ff"}, {"abc", "616263"}, {"\xc3\xa9", "c3a9"},
    };
    for (const auto& [bytes, hex] : rows) EXPECT_EQ(engine::ToHex(bytes), hex);
    const std::array<std::uint8_t, 2> digest{0xde, 0xad};
    EXPECT_EQ(engine::ToHex(digest), "dead");
}

}  // namespace

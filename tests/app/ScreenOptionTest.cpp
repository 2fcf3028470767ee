/*
 * Checks how command-line options reach AppOptions and how bad values are refused. The helper
 * builds an argument vector and returns the parser's result: nothing when the options were
 * accepted, 2 when they were refused. The tests compare that result, the fields filled in and the
 * error text captured from stderr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {
std::optional<int> Parse(std::vector<std::string> args, AppOptions& o) {
    // A program name goes in front, as in a real argv, so that the first option is not in its
    // place.
    args.insert(args.begin(), "tumblestar");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not grow or change after this loop;
    // being a by-value parameter, it lives until the call returns.
    for (auto& a : args) argv.push_back(a.data());
    return ParseAppOptions(static_cast<int>(argv.size()), argv.data(), o);
}
}  // namespace

TEST(ScreenOption, SetsTheHeadlessScreenSizeAndRejectsNonsense) {
    AppOptions plain;
    EXPECT_EQ(Parse({"--headless"}, plain), std::nullopt);
    EXPECT_EQ(plain.screenWidth, 1080);
    EXPECT_EQ(plain.screenHeight, 1920);

    AppOptions o;
    EXPECT_EQ(Parse({"--screen", "720x1280"}, o), std::nullopt);
    EXPECT_EQ(o.screenWidth, 720);
    EXPECT_EQ(o.screenHeight, 1280);

    // Covers a zero, a missing or negative part, a size that is too large, a fraction and plain
    // letters; the same message must answer all of them.
    for (const char* bad : {"0x100", "720", "720x", "x1280", "-5x10", "99999x10", "7.5x10", "axb"}) {
        SCOPED_TRACE(bad);
        AppOptions b;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Parse({"--screen", bad}, b), 2);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("expected WxH"), std::string::npos) << err;
    }
}

// Tries the values at both ends of each range: 2147483647 is the largest 32-bit signed int and is
// accepted, 2147483648 is refused. Values too long for 64 bits must also be refused, not wrapped
// or clamped.
TEST(NumberOptions, AreRangeCheckedWithAOneLineError) {
    const struct {
        const char* flag;
        const char* value;
        const char* says;  // nullptr: accepted
    } cases[] = {
        {"--frames", "5", nullptr},
        {"--frames", "2147483647", nullptr},
        {"--frames", "2147483648", "expected a whole number of frames from 1 to 2147483647"},
        {"--frames", "99999999999999999999", "expected a whole number of frames"},
        {"--frames", "0", "expected a whole number of frames"},
        {"--frames", "-3", "expected a whole number of frames"},
        {"--frames", "1e3", "expected a whole number of frames"},
        {"--seed", "0", nullptr},
        {"--seed", "18446744073709551615", nullptr},
        {"--seed", "-1", "expected a whole number from 0 to 18446744073709551615"},
        {"--seed", "12345678901234567890123", "expected a whole number from 0 to 18446744073709551615"},
        {"--seed", "+7", "expected a whole number from 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.value);
        AppOptions o;
        testing::internal::CaptureStderr();
        const auto code = Parse({c.flag, c.value}, o);
        // Fetching the text also ends the capture, so it comes before the branch; a second capture
        // cannot start while one is open.
        const std::string err = testing::internal::GetCapturedStderr();
        if (!c.says) {
            EXPECT_EQ(code, std::nullopt) << err;
            continue;
        }
        EXPECT_EQ(code, 2);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // The first line break must be the last character. For "ab\n" both sides are 2, while
        // "a\nb\n" gives 1 and 3.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    }
    AppOptions o;
    EXPECT_EQ(Parse({"--frames", "2147483647", "--seed", "18446744073709551615"}, o), std::nullopt);
    EXPECT_EQ(o.frames, 2147483647);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
}

// The options are placed before the subcommand, then between and after its arguments. Both orders
// must give the levels 3 and 4, without 720x1280 or "warning" being taken for a level.
TEST(NumberOptions, TheGameOptionsMayFollowTheSubcommand) {
    AppOptions before, after;
    EXPECT_EQ(Parse({"--screen", "720x1280", "--log-level", "warning", "verify-levels", "3", "4"}, before), std::nullopt);
    EXPECT_EQ(Parse({"verify-levels", "3", "--screen", "720x1280", "4", "--log-level", "warning"}, after), std::nullopt);
    for (const AppOptions* o : {&before, &after}) {
        EXPECT_EQ(o->command, "verify-levels");
        EXPECT_EQ(o->verify.levels, (std::vector<std::string>{"3", "4"}));
        EXPECT_EQ(o->screenWidth, 720);
        EXPECT_EQ(o->logLevel, "warning");
    }
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {
std::optional<int> Parse(std::vector<std::string> args, AppOptions& o) {
    args.insert(args.begin(), "tumblestar");
    std::vector<char*> argv;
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

    for (const char* bad : {"0x100", "720", "720x", "x1280", "-5x10", "99999x10", "7.5x10", "axb"}) {
        SCOPED_TRACE(bad);
        AppOptions b;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Parse({"--screen", bad}, b), 2);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("expected WxH"), std::string::npos) << err;
    }
}

// The same readings and texts whether the standard library converts floating point itself
// (libstdc++) or the stream stands in (libc++): both builds run this table.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/NumberText.h"

namespace {

// The value counts only where ok is true; rejected rows carry a 0 that is not compared.
struct Reading {
    const char* text;
    bool ok;
    double value;
};

// Like from_chars, the reader takes a leading minus but no plus and no leading space. Rows such as
// "1x" begin with a number and must still fail, because the text has to be used up to its end.
// "1e400" is well formed but lies beyond a double's range of about 1.8e308.
const Reading kReadings[] = {
    {"1.5", true, 1.5}, {"-0.25", true, -0.25},    {"1e3", true, 1000}, {"2.5E-1", true, 0.25}, {"7", true, 7},
    {".5", true, 0.5},  {"-inf", true, -INFINITY}, {"", false, 0},      {"+1", false, 0},       {" 1", false, 0},
    {"1 ", false, 0},   {"1x", false, 0},          {"0x10", false, 0},  {"1,5", false, 0},      {"-", false, 0},
    {"e5", false, 0},   {"1e400", false, 0},
};

TEST(NumberText, ReadsTheWholeTextAsFromCharsDoes) {
    for (const Reading& r : kReadings) {
        double d = 42;
        EXPECT_EQ(engine::ReadFloat(r.text, d), r.ok) << '"' << r.text << '"';
        if (r.ok) { EXPECT_EQ(d, r.value) << r.text; }
    }
    float f = 0;
    // The largest float is about 3.4e38, so a text that a double could hold must still be refused
    // here.
    EXPECT_FALSE(engine::ReadFloat("1e39", f)) << "beyond a float's range";
    EXPECT_TRUE(engine::ReadFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);
}

TEST(NumberText, TheShortestTextReadsBackExactly) {
    const float floats[] = {0.1f,  1.0f / 3, 1e-7f,      3.4e38f,
                            -2.5f, 100000.f, 16777216.f, std::numeric_limits<float>::denorm_min()};
    for (float v : floats) {
        const std::string t = engine::FloatText(v);
        float back = 0;
        ASSERT_TRUE(engine::ReadFloat(t, back)) << t;
        EXPECT_EQ(back, v) << t;
        // The longest texts need a sign, nine digits, a point and a two-digit exponent, as in
        // -1.17549435e-38: 1 + 9 + 1 + 4 = 15.
        EXPECT_LE(t.size(), 15u) << t;
    }
    EXPECT_EQ(engine::FloatText(0.1f), "0.1");
    EXPECT_EQ(engine::FloatText(-2.5f), "-2.5");
    EXPECT_EQ(engine::FloatText(0.0f), "0");
    // This sum is not the double nearest to 0.3; it takes 17 significant digits
    // (0.30000000000000004), so rounding to fewer digits would read back as another value.
    const double d = 0.1 + 0.2;
    double back = 0;
    ASSERT_TRUE(engine::ReadFloat(engine::FloatText(d), back));
    EXPECT_EQ(back, d);
}

}  // namespace

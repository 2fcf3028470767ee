/*
 * Checks that a value stored with an added offset still reads back and calculates like a plain
 * 32-bit integer or single-precision float. A second constructor argument fixes the offset, which
 * makes the wrapping and rounding cases repeatable; without it the offset is random. The integer
 * tests expect exact read-back, while the float tests either pin the rounding that the mask adds
 * or use values that survive it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "framework/Security/SafeTypes/SafeFloat.h"
#include "framework/Security/SafeTypes/SafeInt.h"

using Framework::Security::SafeTypes::SafeFloat;
using Framework::Security::SafeTypes::SafeInt;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(SafeInt, MasksWithARandomOffsetInRange) {
    std::set<std::int32_t> offsets;
    // The range -1000 to 999 has 2000 offsets. Uniform draws would give about 1264 different ones
    // in 2000 tries, so the limit of 1000 below leaves room for chance.
    for (int i = 0; i < 2000; ++i) {
        SafeInt s(42);
        EXPECT_GE(s.maskOffset(), -1000);
        EXPECT_LE(s.maskOffset(), 999);
        EXPECT_EQ(s.maskedValue(), 42 + s.maskOffset());
        EXPECT_EQ(s.GetValue(), 42);
        offsets.insert(s.maskOffset());
    }
    EXPECT_GT(offsets.size(), 1000u);  // each mask has its own generator
}

TEST(SafeInt, WrapsAroundAndStillReadsBack) {
    // 2147483647 + 999 wraps to -2147482650; taking 999 away wraps back to kMax.
    const SafeInt s(kMax, 999);
    EXPECT_LT(s.maskedValue(), 0);
    EXPECT_EQ(s.GetValue(), kMax);
    EXPECT_EQ(SafeInt(kMin, -1000).GetValue(), kMin);
}

TEST(SafeInt, ArithmeticIn32BitsWithoutFailures) {
    // Results wrap at 32 bits: 65536 * 65536 is 2^32, which leaves 0. Dividing by 0 gives quotient
    // 0 and the dividend as remainder, and kMin / -1 stays kMin with remainder 0.
    const struct {
        std::int32_t a, b, sum, diff, prod, quot, rem;
    } cases[] = {
        {7, 0, 7, 7, 0, 0, 7},
        {7, 2, 9, 5, 14, 3, 1},
        {-7, 2, -5, -9, -14, -3, -1},
        {kMin, -1, kMax, kMin + 1, kMin, kMin, 0},
        {kMax, 1, kMin, kMax - 1, kMax, kMax, 0},
        {65536, 65536, 131072, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        const SafeInt a(c.a), b(c.b);
        EXPECT_EQ((a + b).GetValue(), c.sum) << c.a << " " << c.b;
        EXPECT_EQ((a - b).GetValue(), c.diff) << c.a << " " << c.b;
        EXPECT_EQ((a * b).GetValue(), c.prod) << c.a << " " << c.b;
        EXPECT_EQ((a / b).GetValue(), c.quot) << c.a << " " << c.b;
        EXPECT_EQ((a % b).GetValue(), c.rem) << c.a << " " << c.b;
    }
}

TEST(SafeInt, ComparesUnmaskedValuesAndDisposesToZero) {
    // Equal values under different offsets are stored as 905 and -895, so comparing the stored
    // numbers would fail here.
    const SafeInt a(5, 900), b(5, -900), c(6);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a < c && c > a && a <= b && a >= b);
    EXPECT_EQ(c.ToString(), "6");
    EXPECT_EQ(SafeInt(-12).ToString(), "-12");
    SafeInt d(77);
    d.Dispose();
    EXPECT_EQ(d.GetValue(), 0);
    EXPECT_EQ(d.maskedValue(), 0);
}

TEST(SafeFloat, TheMaskRoundsInSinglePrecision) {
    // Floats near 500 are 1/32768 apart, so 0.1 comes back as 3277/32768.
    const SafeFloat s(0.1f, 500.0f);
    EXPECT_EQ(s.maskedValue(), 500.1000061035156f);
    EXPECT_EQ(static_cast<double>(s.GetValue()), 0.100006103515625);
    EXPECT_NE(s.GetValue(), 0.1f);
    for (int i = 0; i < 200; ++i) {
        const SafeFloat r(2.5f);
        EXPECT_EQ(r.maskOffset(), std::floor(r.maskOffset()));
        EXPECT_GE(r.maskOffset(), -1000.0f);
        EXPECT_LE(r.maskOffset(), 999.0f);
    }
}

TEST(SafeFloat, EqualityHasATolerance) {
    EXPECT_TRUE(SafeFloat(1.0f) == SafeFloat(1.005f));
    EXPECT_FALSE(SafeFloat(1.0f) != SafeFloat(1.005f));
    EXPECT_TRUE(SafeFloat(1.0f) != SafeFloat(1.02f));
    EXPECT_FALSE(SafeFloat(1.0f) == SafeFloat(1.02f));
    // NaN makes both == and != false, so neither operator is the negation of the other.
    const SafeFloat nan(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(nan == SafeFloat(1.0f));
    EXPECT_FALSE(nan != SafeFloat(1.0f));
    // Ordering ignores the tolerance: these two values compare equal above and are still ordered.
    EXPECT_TRUE(SafeFloat(1.0f) < SafeFloat(1.005f));
}

TEST(SafeFloat, ArithmeticInSinglePrecision) {
    const SafeFloat a(7.5f, 0.0f), b(2.0f, 0.0f);
    EXPECT_EQ((a + b).GetValue(), 9.5f);
    EXPECT_EQ((a - b).GetValue(), 5.5f);
    EXPECT_EQ((a * b).GetValue(), 15.0f);
    EXPECT_EQ((a / b).GetValue(), 3.75f);
    EXPECT_EQ((a % b).GetValue(), 1.5f);
    EXPECT_EQ((SafeFloat(-7.5f) % b).GetValue(), -1.5f);  // the dividend's sign
    // Unlike SafeInt, division by zero follows IEEE rules and gives infinity or NaN.
    EXPECT_TRUE(std::isinf((a / SafeFloat(0.0f)).GetValue()));
    EXPECT_TRUE(std::isnan((SafeFloat(0.0f) / SafeFloat(0.0f)).GetValue()));
}

TEST(SafeFloat, TextAndDispose) {
    EXPECT_EQ(SafeFloat(0.25f, 0.0f).ToString(), "0.25");
    EXPECT_EQ(SafeFloat(-3.0f, 0.0f).ToString(), "-3");
    SafeFloat d(9.0f);
    d.Dispose();
    EXPECT_EQ(d.GetValue(), 0.0f);
}

}  // namespace

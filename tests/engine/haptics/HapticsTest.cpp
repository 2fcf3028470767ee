/*
 * Sends impacts through Haptics into a backend that only records, then compares the exact entries.
 * Each test creates an Engine first, hands the backend over with SetBackend and keeps the returned
 * reference to read what was recorded.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticsBackend.h"

using namespace engine;
using Entry = RecordingHapticsBackend::Entry;

TEST(Haptics, ImpactsUseTheTableWithAmplitudesFromApiLevel26) {
    // The API level decides only the second number of an entry: Heavy gives {80, 255} at 26 and 33
    // but {80, -1} at 25.
    const struct {
        int api;
        std::vector<Entry> expected;
    } cases[] = {
        {26, {{20, 40}, {40, 120}, {80, 255}}},
        {33, {{20, 40}, {40, 120}, {80, 255}}},
        {25, {{20, -1}, {40, -1}, {80, -1}}},
    };
    for (const auto& c : cases) {
        Engine e;
        auto& rec = Haptics::Get().SetBackend(std::make_unique<RecordingHapticsBackend>(c.api));
        Haptics::Get().Impact(HapticImpact::Light);
        Haptics::Get().Impact(HapticImpact::Medium);
        Haptics::Get().Impact(HapticImpact::Heavy);
        EXPECT_EQ(rec.entries, c.expected) << "API level " << c.api;
    }
}

TEST(Haptics, GlobalFlagStartsOnAndGatesEveryImpact) {
    Engine e;
    auto& rec = Haptics::Get().SetBackend(std::make_unique<RecordingHapticsBackend>());
    EXPECT_TRUE(Haptics::Get().enabled());
    Haptics::Get().SetEnabled(false);
    Haptics::Get().Impact(HapticImpact::Heavy);
    EXPECT_TRUE(rec.entries.empty());
    Haptics::Get().SetEnabled(true);
    Haptics::Get().Impact(HapticImpact::Heavy);
    // Two Heavy impacts were requested but one entry is expected, so the one made while disabled
    // was dropped, not postponed.
    EXPECT_EQ(rec.entries, (std::vector<Entry>{{80, 255}}));
}

TEST(Haptics, WithoutABackendImpactsDoNothingAndAreNotKeptForALaterOne) {
    Engine e;
    Log::ClearCaptured();
    EXPECT_EQ(Haptics::Get().backend(), nullptr);
    EXPECT_NO_THROW(Haptics::Get().Impact(HapticImpact::Medium));  // no device: nothing to reach, nothing fails
    EXPECT_FALSE(Log::Contains("", LogLevel::Warning));
    auto& rec = Haptics::Get().SetBackend(std::make_unique<RecordingHapticsBackend>());
    // The Medium impact from before must not show up here.
    EXPECT_TRUE(rec.entries.empty());
    Haptics::Get().Impact(HapticImpact::Light);
    EXPECT_EQ(rec.entries, (std::vector<Entry>{{20, 40}}));
}

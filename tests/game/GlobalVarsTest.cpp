/*
 * Switches the vibration flag around two identical calls and lets a recording backend show which
 * of them reached the haptics.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "framework/Managers/TapticVibrationSystem.h"
#include "game/Components/GlobalVars.h"

// The game's flags are the very ones the framework's vibration systems read.
TEST(GlobalVars, StartValuesAndTheVibrationGateAreShared) {
    EXPECT_EQ(GlobalVars::Vibration, 0);
    EXPECT_EQ(GlobalVars::Sound, 0);
    engine::Engine e;
    auto& rec = engine::Haptics::Get().SetBackend(std::make_unique<engine::RecordingHapticsBackend>());
    Framework::Managers::TapticVibrationSystem vib;
    vib.MediumVibrate();
    GlobalVars::Vibration = 1;
    vib.MediumVibrate();
    // The flag outlives this test, so it goes back to 0 for whatever runs next in the process.
    GlobalVars::Vibration = 0;
    EXPECT_EQ(rec.entries, (std::vector<engine::RecordingHapticsBackend::Entry>{{40, 120}}));
}

/*
 * Checks two implementations of the vibration interface: one that plays impacts through the
 * haptics package, and one that calls Android's vibrator service over the Java bridge. Both
 * vibrate only while DeviceSwitches::Vibration is 1. The first is read through a recording
 * backend, the second through a fake Android runtime that logs its calls. Both recorders are
 * emptied when read, so each expectation covers only the calls made since the last one.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "engine/platform/JavaBridge.h"
#include "framework/Managers/TapticVibrationSystem.h"
#include "framework/Managers/VibrationSystem.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/FakeAndroidRuntime.h"

using Framework::Interfaces::IVibrationSystem;
using Framework::Managers::TapticVibrationSystem;
using Framework::Managers::VibrationSystem;
using Entry = engine::RecordingHapticsBackend::Entry;
using Framework::Common::DeviceSwitches;

namespace {

struct TapticTest : FrameworkFixture {
    // The haptics package owns the backend and this reference only looks at it. The argument is
    // the Android API level the backend reports, here one above the limit of 26.
    engine::RecordingHapticsBackend& rec =
        engine::Haptics::Get().SetBackend(std::make_unique<engine::RecordingHapticsBackend>(30));
    TapticVibrationSystem taptic;
    IVibrationSystem& vib = taptic;
    // Leaves an empty list behind, so the next Take returns only newer entries.
    std::vector<Entry> Take() { return std::exchange(rec.entries, {}); }
};

// The first number is the duration and the second the strength.
const Entry kLight{20, 40}, kMedium{40, 120}, kHeavy{80, 255};

TEST_F(TapticTest, BeforeTheSwitchHasRunNoCallVibrates) {
    // VibrationOn is in the list twice so that it is also tried after VibrationOff, the order in
    // which a player would switch off and on again.
    for (auto op : {&IVibrationSystem::Cancel, &IVibrationSystem::VibrationOn, &IVibrationSystem::VibrationOff,
                    &IVibrationSystem::LightVibrate, &IVibrationSystem::MediumVibrate, &IVibrationSystem::HardVibrate,
                    &IVibrationSystem::VibrationOn})
        (vib.*op)();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TapticTest, StrengthsGiveTheTableImpactsWhileVibrationIsOn) {
    DeviceSwitches::Vibration = 1;
    vib.LightVibrate();
    vib.MediumVibrate();
    vib.HardVibrate();
    vib.Cancel();  // does nothing
    EXPECT_EQ(Take(), (std::vector<Entry>{kLight, kMedium, kHeavy}));
}

TEST_F(TapticTest, OnlyTheValueOneCountsAsOn) {
    // 2 and -1 are there because a plain test for not zero would let them vibrate.
    for (int v : {0, 2, -1}) {
        DeviceSwitches::Vibration = v;
        vib.HardVibrate();
    }
    EXPECT_TRUE(Take().empty());
}

TEST_F(TapticTest, SwitchingOffSilencesThePackageAndSwitchingOnConfirmsWithALightImpact) {
    DeviceSwitches::Vibration = 1;
    vib.VibrationOff();
    EXPECT_FALSE(engine::Haptics::Get().enabled());
    // DeviceSwitches::Vibration is still 1 here, so the silence comes from the package's own flag.
    vib.HardVibrate();
    vib.MediumVibrate();
    EXPECT_TRUE(Take().empty());
    vib.VibrationOn();
    EXPECT_TRUE(engine::Haptics::Get().enabled());
    // The light impact is made by VibrationOn itself, as the player's confirmation.
    EXPECT_EQ(Take(), (std::vector<Entry>{kLight}));
    vib.HardVibrate();
    EXPECT_EQ(Take(), (std::vector<Entry>{kHeavy}));
}

// Two gates stand in the way of an impact, the switch value and the package's flag. Here only the
// switch is off, and that has to be enough.
TEST_F(TapticTest, StoredOffAtStartLeavesThePackageOnButNothingVibrates) {
    // The switch model writes 0 at start; the package's own flag is still on.
    EXPECT_TRUE(engine::Haptics::Get().enabled());
    vib.HardVibrate();
    EXPECT_TRUE(Take().empty());
    DeviceSwitches::Vibration = 1;  // the player turns the switch on: written first, then VibrationOn
    vib.VibrationOn();
    vib.MediumVibrate();  // a win
    vib.MediumVibrate();  // a loss
    EXPECT_EQ(Take(), (std::vector<Entry>{kLight, kMedium, kMedium}));
}

TEST_F(TapticTest, BelowApiLevel26ImpactsArePlainVibrationsOfTheSameDuration) {
    // This replaces the backend that the fixture's rec refers to, so the test reads the new one
    // and leaves rec alone.
    auto& old = engine::Haptics::Get().SetBackend(std::make_unique<engine::RecordingHapticsBackend>(24));
    DeviceSwitches::Vibration = 1;
    vib.HardVibrate();
    // The duration of 80 stays as in kHeavy, while -1 marks that no strength was given.
    EXPECT_EQ(old.entries, (std::vector<Entry>{{80, -1}}));
}

struct AndroidVibrationTest : FrameworkFixture {
    FakeAndroidRuntime& rt = engine::JavaBridge::Get().SetRuntime(std::make_unique<FakeAndroidRuntime>());
    // Turns the recorded vibrator calls into short texts, such as "vibrate 50" for a call with 50
    // ms and "cancel" for one without arguments, and empties the record.
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const auto& c : rt.vibratorCalls) {
            std::string s = c.method;
            // Only 64-bit integers are written out, the type in which the durations arrive;
            // arguments of other types are left out.
            for (const auto& a : c.args)
                if (const auto* ms = std::get_if<std::int64_t>(&a)) {
                    s.push_back(' ');
                    s += std::to_string(*ms);
                }
            out.push_back(s);
        }
        rt.vibratorCalls.clear();
        return out;
    }
};

TEST_F(AndroidVibrationTest, ConstructorFindsTheActivityAndItsVibratorService) {
    VibrationSystem vib;
    EXPECT_EQ(rt.log, (std::vector<std::string>{"FindClass org.tumblestar.engine.PlayerActivity", "GetStatic currentActivity",
                                                "Call getSystemService"}));
    EXPECT_EQ(vib.currentActivity.handle(), FakeAndroidRuntime::kActivity);
    EXPECT_EQ(vib.sysService.handle(), FakeAndroidRuntime::kVibrator);
}

TEST_F(AndroidVibrationTest, EachCallAsksForAVibratorAndUsesItsDuration) {
    VibrationSystem vib;
    DeviceSwitches::Vibration = 1;
    vib.LightVibrate();
    vib.MediumVibrate();
    vib.HardVibrate();
    vib.Cancel();
    vib.VibrationOn();
    vib.VibrationOff();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"vibrate 50", "vibrate 100", "vibrate 200", "cancel", "vibrate 50", "cancel"}));
    // Six calls give six questions, cancelling included, so the answer isn't remembered from one
    // call to the next.
    EXPECT_EQ(std::count(rt.log.begin(), rt.log.end(), "Call hasVibrator"), 6);
}

TEST_F(AndroidVibrationTest, NothingHappensWhenSwitchedOffOrWithoutAVibrator) {
    VibrationSystem vib;
    // A vibrator is present but the switch isn't on, and even Cancel stays away from it. The
    // second half turns this round: switch on, no vibrator.
    vib.HardVibrate();
    vib.Cancel();
    EXPECT_TRUE(Calls().empty());
    DeviceSwitches::Vibration = 1;
    rt.hasVibrator = false;
    vib.HardVibrate();
    vib.VibrationOn();
    EXPECT_TRUE(Calls().empty());
}

// Uses a plain test with its own engine, so no fake Android runtime is installed on the bridge.
TEST(AndroidVibrationWithoutRuntime, AMachineWithoutAndroidHasNoVibratorAndFallsBackOnNothing) {
    engine::Engine e;
    engine::Log::ClearCaptured();
    auto& rec = engine::Haptics::Get().SetBackend(std::make_unique<engine::RecordingHapticsBackend>());
    DeviceSwitches::Vibration = 1;
    VibrationSystem vib;
    EXPECT_TRUE(vib.sysService.isNull());
    EXPECT_TRUE(vib.currentActivity.isNull());
    EXPECT_NO_THROW(vib.HardVibrate());  // nothing to vibrate, nothing fails
    EXPECT_NO_THROW(vib.VibrationOff());
    EXPECT_TRUE(rec.entries.empty());  // the Android path never reaches for the haptic package
    EXPECT_FALSE(engine::Log::Contains("", engine::LogLevel::Warning));
    // The switch is static and outlives this engine, so it is put back to keep later tests in the
    // same process from starting with vibration on.
    DeviceSwitches::Vibration = 0;
}

}  // namespace

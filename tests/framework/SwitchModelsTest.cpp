/*
 * Checks the sound and vibration switch models as they carry a setting between the settings store,
 * the static DeviceSwitches values and the service that acts on it. Loading reads the store and
 * sets the static value, and a change also reaches the service and is stored. Sound runs against
 * the AudioSystem found in the Audio scene. Vibration runs against a device that notes its calls,
 * which makes the order of call and store write visible.
 */
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "framework/Interfaces/IVibrationSystem.h"
#include "framework/Managers/AudioSystem.h"
#include "framework/Models/SwitchSoundModel.h"
#include "framework/Models/SwitchVibroModel.h"
#include "framework/Utility/SceneSearch.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/TempSettings.h"

using Framework::Common::DeviceSwitches;
using Framework::Models::SwitchSoundModel;
using Framework::Models::SwitchVibroModel;

namespace {

// Stands in for the device: notes each call and what the store held for "vibro" at that moment.
struct NotingVibration final : Framework::Interfaces::IVibrationSystem {
    std::vector<std::string> calls;
    void Note(const char* what) {
        const auto& s = engine::SettingsStore::Current();
        // The key is tested first so that a missing value and a stored 0 read differently in the
        // notes.
        calls.push_back(std::string(what) +
                        (s.HasKey("vibro") ? " vibro=" + std::to_string(s.GetInt("vibro")) : " vibro absent"));
    }
    void Cancel() override { Note("Cancel"); }
    void VibrationOn() override { Note("On"); }
    void VibrationOff() override { Note("Off"); }
    void LightVibrate() override { Note("Light"); }
    void MediumVibrate() override { Note("Medium"); }
    void HardVibrate() override { Note("Hard"); }
};

struct SwitchModelsTest : FrameworkFixture {
    SwitchModelsTest() {
        engine::SceneManager::Get().LoadNow("Audio", engine::LoadSceneMode::Single);
        audio = Framework::Utility::SceneSearch::FindObjectOfType<Framework::Managers::AudioSystem>();
        sound.audioSystem = engine::Ref<Framework::Interfaces::IAudioSystem>(audio);
        vibro.vibrationSystem = &device;
    }
    // Members are built before the constructor body runs, so the temporary settings are in place
    // when the Audio scene loads.
    TempSettings settings;
    Framework::Managers::AudioSystem* audio = nullptr;
    // Declared before vibro, which points at it, and therefore destroyed after it.
    NotingVibration device;
    SwitchSoundModel sound;
    SwitchVibroModel vibro;
};

TEST_F(SwitchModelsTest, AnEmptyStoreLoadsBothSwitchesOnWithoutWritingIt) {
    // Muted first, so that isMuted being false afterwards shows that loading a switched-on value
    // unmutes.
    audio->Mute();
    sound.LoadCurrentStateValue();
    vibro.LoadCurrentStateValue();
    EXPECT_EQ(DeviceSwitches::Sound, 1);
    EXPECT_FALSE(audio->isMuted);
    EXPECT_TRUE(sound.state);
    EXPECT_EQ(DeviceSwitches::Vibration, 1);
    EXPECT_TRUE(vibro.state);
    EXPECT_TRUE(device.calls.empty());  // loading leaves the device alone
    EXPECT_FALSE(settings.store().HasKey("sound"));
    EXPECT_FALSE(settings.store().HasKey("vibro"));
}

TEST_F(SwitchModelsTest, TurningSoundOffAndOnMutesUnmutesAndStoresEachChange) {
    sound.LoadCurrentStateValue();
    sound.StateChanged(false);
    EXPECT_EQ(DeviceSwitches::Sound, 0);
    EXPECT_TRUE(audio->isMuted);
    EXPECT_FALSE(sound.state);
    // Reopening makes the next read come from what was saved, and the default of -1 tells a
    // missing key from a stored 0.
    settings.Reopen();
    EXPECT_EQ(settings.store().GetInt("sound", -1), 0);
    sound.StateChanged(true);
    EXPECT_EQ(DeviceSwitches::Sound, 1);
    EXPECT_FALSE(audio->isMuted);
    EXPECT_EQ(settings.store().GetInt("sound", -1), 1);
}

TEST_F(SwitchModelsTest, TurningVibrationOffTellsTheDeviceBeforeStoringIt) {
    vibro.StateChanged(false);
    vibro.StateChanged(true);
    // Off runs with nothing stored yet, and On still sees the 0 from the first change, so both
    // times the store is written after the device is told.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"Off vibro absent", "On vibro=0"}));
    EXPECT_EQ(DeviceSwitches::Vibration, 1);
    EXPECT_TRUE(vibro.state);
    EXPECT_EQ(settings.store().GetInt("vibro", -1), 1);
}

TEST_F(SwitchModelsTest, TheLoadedFlagLastsUntilTheNextLateStep) {
    for (Framework::Models::SwitchModel* m : std::vector<Framework::Models::SwitchModel*>{&sound, &vibro}) {
        EXPECT_FALSE(m->currentSwitchStateValueLoaded);
        m->LoadCurrentStateValue();
        EXPECT_TRUE(m->currentSwitchStateValueLoaded);
        // A change between loading and the late step leaves the flag set; MyLateUpdate clears it.
        m->StateChanged(true);
        EXPECT_TRUE(m->currentSwitchStateValueLoaded);
        m->MyLateUpdate();
        EXPECT_FALSE(m->currentSwitchStateValueLoaded);
    }
}

TEST_F(SwitchModelsTest, AStoredValueOtherThanOneCountsAsOff) {
    // 2 tells a test for equal to 1 from a test for not zero, which would turn both switches on.
    settings.store().SetInt("sound", 2);
    settings.store().SetInt("vibro", 2);
    sound.LoadCurrentStateValue();
    vibro.LoadCurrentStateValue();
    EXPECT_FALSE(sound.state);
    EXPECT_EQ(DeviceSwitches::Sound, 0);  // rewritten
    EXPECT_TRUE(audio->isMuted);
    EXPECT_FALSE(vibro.state);
    EXPECT_EQ(DeviceSwitches::Vibration, 2);  // left for the vibration systems to treat as off
}

TEST_F(SwitchModelsTest, DisposeDropsTheServices) {
    sound.Dispose();
    vibro.Dispose();
    EXPECT_EQ(sound.audioSystem, nullptr);
    EXPECT_EQ(vibro.vibrationSystem, nullptr);
}

}  // namespace

/*
 * Passes three strengths of vibration to the haptics service as impacts. Two switches are
 * involved: the on and off methods set the service's own, while each impact first tests the
 * device-wide flag, read afresh at every call.
 */
#include "framework/Managers/TapticVibrationSystem.h"

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "framework/Common/DeviceSwitches.h"

namespace Framework::Managers {

using Common::DeviceSwitches;

void TapticVibrationSystem::Cancel() {}

void TapticVibrationSystem::VibrationOn() {
    // Enabled before the confirming impact is asked for. That impact still depends on the flag,
    // which SwitchVibroModel sets to 1 before it calls here.
    engine::Haptics::Get().SetEnabled(true);
    // Turning vibration on is confirmed by a light impact.
    LightVibrate();
}

TapticVibrationSystem::TapticVibrationSystem() {
    if (engine::Engine* e = engine::Engine::TryCurrent()) e->Module<engine::Haptics>();
}

void TapticVibrationSystem::VibrationOff() { engine::Haptics::Get().SetEnabled(false); }

void TapticVibrationSystem::LightVibrate() {
    if (DeviceSwitches::Vibration == 1) engine::Haptics::Get().Impact(engine::HapticImpact::Light);
}

void TapticVibrationSystem::MediumVibrate() {
    if (DeviceSwitches::Vibration == 1) engine::Haptics::Get().Impact(engine::HapticImpact::Medium);
}

void TapticVibrationSystem::HardVibrate() {
    if (DeviceSwitches::Vibration == 1) engine::Haptics::Get().Impact(engine::HapticImpact::Heavy);
}

}  // namespace Framework::Managers

/*
 * Drives the vibrator service through Java calls. The three strengths differ only in duration and
 * share one path, Vibrate, which tests the flag and then the device before it calls the service.
 */
#include "framework/Managers/VibrationSystem.h"

#include "engine/platform/JavaBridge.h"
#include "framework/Common/DeviceSwitches.h"

namespace Framework::Managers {

using Common::DeviceSwitches;

// Each member is built from the one before it, so their declaration order in the class must stay
// as it is.
VibrationSystem::VibrationSystem()
    : playerClass(engine::JavaBridge::kPlayerClass),
      currentActivity(playerClass.GetStatic<engine::JavaObject>("currentActivity")),
      sysService(currentActivity.Call<engine::JavaObject>("getSystemService", "vibrator")) {}

bool VibrationSystem::HasVibrator() const { return sysService.Call<bool>("hasVibrator"); }

void VibrationSystem::Vibrate(std::int64_t ms) {
    // The flag is tested first: with it off, the Java side is not even asked.
    if (DeviceSwitches::Vibration == 1 && HasVibrator()) sysService.Call("vibrate", ms);
}

void VibrationSystem::LightVibrate() { Vibrate(kLightMs); }
void VibrationSystem::MediumVibrate() { Vibrate(kMediumMs); }
void VibrationSystem::HardVibrate() { Vibrate(kHardMs); }

void VibrationSystem::Cancel() {
    if (DeviceSwitches::Vibration == 1 && HasVibrator()) sysService.Call("cancel");
}

void VibrationSystem::VibrationOn() { LightVibrate(); }
void VibrationSystem::VibrationOff() { Cancel(); }

}  // namespace Framework::Managers

#pragma once
#include "framework/Interfaces/IVibrationSystem.h"

namespace Framework::Managers {

// Vibrations through the engine's haptics service (light 20 ms at 40, medium 40 ms at 120, heavy
// 80 ms at 255). VibrationOn/Off switch the service's own flag; each impact also needs
// DeviceSwitches::Vibration to be 1.
class TapticVibrationSystem : public Interfaces::IVibrationSystem {
  public:
    // Makes the engine's haptics service now (when an engine runs), not in the frame of the first
    // vibration, which is a tap's.
    TapticVibrationSystem();
    void Cancel() override;
    void VibrationOn() override;
    void VibrationOff() override;
    void LightVibrate() override;
    void MediumVibrate() override;
    void HardVibrate() override;

  private:
    // The haptics service copes with devices that have none.
    bool HasVibrator() const { return true; }
};

}  // namespace Framework::Managers

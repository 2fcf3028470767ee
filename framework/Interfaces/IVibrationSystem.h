#pragma once

namespace Framework::Interfaces {

// Short vibrations of three strengths and the switch that turns them on and off. Every vibration
// happens only while DeviceSwitches::Vibration is 1.
class IVibrationSystem {
  public:
    virtual ~IVibrationSystem() = default;
    virtual void Cancel() = 0;
    virtual void VibrationOn() = 0;
    virtual void VibrationOff() = 0;
    virtual void LightVibrate() = 0;
    virtual void MediumVibrate() = 0;
    virtual void HardVibrate() = 0;
};

}  // namespace Framework::Interfaces

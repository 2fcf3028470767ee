#pragma once
#include <cstdint>

#include "engine/platform/JavaClass.h"
#include "engine/platform/JavaObject.h"
#include "framework/Interfaces/IVibrationSystem.h"

namespace Framework::Managers {

// Vibrations through the Android vibrator service, reached over the engine's Java bridge. Every
// call needs DeviceSwitches::Vibration to be 1 and the service to report a vibrator; without an
// Android runtime there is none, so nothing happens.
class VibrationSystem : public Interfaces::IVibrationSystem {
  public:
    static constexpr std::int64_t kLightMs = 50;
    // The service needs a duration for the medium strength too: between light and hard.
    static constexpr std::int64_t kMediumMs = 100;
    static constexpr std::int64_t kHardMs = 200;

    // Looks up the player class, its running activity and the activity's vibrator service.
    VibrationSystem();

    engine::JavaClass playerClass;
    engine::JavaObject currentActivity;
    engine::JavaObject sysService;

    void Cancel() override;
    void VibrationOn() override;
    void VibrationOff() override;
    void LightVibrate() override;
    void MediumVibrate() override;
    void HardVibrate() override;

  private:
    bool HasVibrator() const;
    bool isAndroid() const { return true; }
    void Vibrate(std::int64_t ms);
};

}  // namespace Framework::Managers

#pragma once

namespace engine {

// The device side of haptic feedback: the vibrator of a phone, or a recorder in tests.
class HapticsBackend {
  public:
    virtual ~HapticsBackend() = default;
    // The Android API level of the device; one-shot effects with an amplitude need 26 or higher.
    virtual int apiLevel() const = 0;
    // A one-shot effect of `durationMs` at `amplitude` (1–255).
    virtual void OneShot(int durationMs, int amplitude) = 0;
    // A plain vibration of `durationMs` at the device's own strength.
    virtual void Vibrate(int durationMs) = 0;
};

}  // namespace engine

#pragma once
#include <vector>

#include "engine/haptics/HapticsBackend.h"

namespace engine {

// Records every vibration instead of making one; for tests and scripted runs.
class RecordingHapticsBackend final : public HapticsBackend {
  public:
    struct Entry {
        int durationMs;
        int amplitude;  // -1 for a plain vibration
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    explicit RecordingHapticsBackend(int apiLevel = 30) : apiLevel_(apiLevel) {}

    int apiLevel() const override { return apiLevel_; }
    void OneShot(int durationMs, int amplitude) override { entries.push_back({durationMs, amplitude}); }
    void Vibrate(int durationMs) override { entries.push_back({durationMs, -1}); }

    std::vector<Entry> entries;

  private:
    int apiLevel_;
};

}  // namespace engine

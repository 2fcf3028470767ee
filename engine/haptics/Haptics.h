#pragma once
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/haptics/HapticsBackend.h"

namespace engine {

enum class HapticImpact { Light, Medium, Heavy };

// Light, medium and heavy impacts with fixed durations and amplitudes, and one on/off switch
// (on when the application starts). Without a backend (the desktop, the editor) impacts do nothing.
class Haptics final : public EngineModule {
  public:
    struct Pattern {
        int durationMs;
        int amplitude;  // Android scale 1–255
    };
    static constexpr int kAmplitudeApiLevel = 26;

    explicit Haptics(Engine&) {}

    // Of the running engine.
    static Haptics& Get();

    static constexpr Pattern PatternOf(HapticImpact impact) {
        switch (impact) {
            case HapticImpact::Light:
                return {20, 40};
            case HapticImpact::Medium:
                return {40, 120};
            case HapticImpact::Heavy:
                return {80, 255};
        }
        return {0, 0};
    }

    void Impact(HapticImpact impact);
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

    // Takes the backend; returns it for the caller (tests keep the reference to read it).
    template <class B>
    B& SetBackend(std::unique_ptr<B> backend) {
        B& ref = *backend;
        backend_ = std::move(backend);
        return ref;
    }
    HapticsBackend* backend() const { return backend_.get(); }

  private:
    bool enabled_ = true;
    std::unique_ptr<HapticsBackend> backend_;
};

}  // namespace engine

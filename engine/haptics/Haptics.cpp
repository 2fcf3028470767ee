#include "engine/haptics/Haptics.h"

#include "engine/core/Engine.h"

namespace engine {

Haptics& Haptics::Get() { return Engine::Current().Module<Haptics>(); }

void Haptics::Impact(HapticImpact impact) {
    if (!enabled_ || !backend_) return;
    const Pattern p = PatternOf(impact);
    if (backend_->apiLevel() >= kAmplitudeApiLevel)
        backend_->OneShot(p.durationMs, p.amplitude);
    else
        backend_->Vibrate(p.durationMs);
}

}  // namespace engine

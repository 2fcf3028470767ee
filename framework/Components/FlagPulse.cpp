/*
 * Polls the animator's flag each frame and turns it into a sine wave on the target's scale; a
 * missing animator counts as flag off.
 */
#include "framework/Components/FlagPulse.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace Framework::Components {

void FlagPulse::Fields(engine::FieldList& f) {
    f.Add("animator", &FlagPulse::animator);
    f.Add("parameter", &FlagPulse::parameter);
    f.Add("target", &FlagPulse::target);
    f.Add("glow", &FlagPulse::glow);
    f.Add("amplitude", &FlagPulse::amplitude);
    f.Add("period", &FlagPulse::period);
}

void FlagPulse::Update() {
    const bool on = animator && animator->GetBool(parameter);
    // Runs only when the flag changes; phase 0 lets each pulse grow from scale 1.
    if (on != pulsing_) {
        pulsing_ = on;
        phase_ = 0;
        if (glow) glow->SetActive(on);
    }
    if (!target) return;
    float s = 1;
    if (on && period > 0) {
        // Wrapping keeps the phase below 1. With period 0.9, 0.225 s is a quarter turn, so
        // amplitude 0.08 gives scale 1.08.
        phase_ = std::fmod(phase_ + static_cast<float>(engine::Time::deltaTime()) / period, 1.0f);
        s = 1 + amplitude * std::sin(phase_ * 6.2831853f);
    }
    // Written with the flag off too, which brings the scale back to 1.
    target->SetLocalScale({s, s, 1});
}

void FlagPulse::OnDisable() {
    if (animator) animator->SetBool(parameter, false);
    pulsing_ = false;
    if (glow) glow->SetActive(false);
    if (target) target->SetLocalScale({1, 1, 1});
}

}  // namespace Framework::Components

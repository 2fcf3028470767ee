/*
 * Runs a timed effect: StartEffect applies it, Update counts down and resets it at zero, and
 * CountDownEnd resets it early.
 */
#include "framework/Common/CountdownEffect.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace Framework::Common {

void CountdownEffect::Fields(engine::FieldList& f) { f.Add("countdownTime", &CountdownEffect::countdownTime); }

void CountdownEffect::StartEffect(float _time) {
    // With 3 seconds left, a start of 5 gives 5 and a start of 2 leaves 3.
    if (_time > countdownTime) countdownTime = _time;
    if (countdownIsStarted) return;
    ApplyEffect();
    countdownIsStarted = true;
}

void CountdownEffect::CountDownEnd() {
    countdownIsStarted = false;
    ResetEffect();
}

void CountdownEffect::Update() {
    if (!countdownIsStarted) return;
    countdownTime -= static_cast<float>(engine::Time::deltaTime());
    if (countdownTime <= 0) {
        // Cleared before ResetEffect, so a restart from inside it applies the effect again.
        countdownIsStarted = false;
        ResetEffect();
    }
}

}  // namespace Framework::Common

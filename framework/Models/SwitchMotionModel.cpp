/*
 * Keeps the stored setting, the visual effects and the switch position in step: loading goes from
 * store to effects, a player's choice from effects to store.
 */
#include "framework/Models/SwitchMotionModel.h"

#include "engine/core/Engine.h"
#include "engine/render/EffectWorld.h"
#include "engine/services/SettingsStore.h"

namespace Framework::Models {

void SwitchMotionModel::Apply(bool reduced) { engine::Engine::Current().Module<engine::EffectWorld>().SetReducedMotion(reduced); }

void SwitchMotionModel::LoadCurrentStateValue() {
    currentSwitchStateValueLoaded = true;
    // Only 1 turns it on: anything else stored leaves the full effects.
    state = engine::SettingsStore::Current().GetInt(kKey, 0) == 1;
    // Loading writes nothing back: a stored 5 reads as off and stays 5 until the player moves the
    // switch.
    Apply(state);
}

void SwitchMotionModel::StateChanged(bool _state) {
    Apply(_state);
    engine::SettingsStore::Current().SetInt(kKey, _state ? 1 : 0);
    state = _state;
}

}  // namespace Framework::Models

/*
 * Carries the sound setting between the store, the shared flag and the audio system. Loading and a
 * player's choice both go through UpdateSoundSettings, which needs audioSystem to be set.
 */
#include "framework/Models/SwitchSoundModel.h"

#include "engine/services/SettingsStore.h"
#include "framework/Common/DeviceSwitches.h"

namespace Framework::Models {

using Common::DeviceSwitches;

void SwitchSoundModel::LoadCurrentStateValue() {
    currentSwitchStateValueLoaded = true;
    const int v = engine::SettingsStore::Current().GetInt(kKey, 1);
    DeviceSwitches::Sound = v;
    state = v == 1;
    // Any stored value but 1 counts as off, and the flag is rewritten to 0.
    UpdateSoundSettings(v == 1);
}

void SwitchSoundModel::UpdateSoundSettings(bool _state) {
    if (_state) {
        DeviceSwitches::Sound = 1;
        audioSystem->Unmute();
    } else {
        DeviceSwitches::Sound = 0;
        audioSystem->Mute();
    }
}

void SwitchSoundModel::StateChanged(bool _state) {
    UpdateSoundSettings(_state);
    // Stores the flag that UpdateSoundSettings has just set to 1 or 0, so it must come after that
    // call.
    engine::SettingsStore::Current().SetInt(kKey, DeviceSwitches::Sound);
    state = _state;
}

}  // namespace Framework::Models

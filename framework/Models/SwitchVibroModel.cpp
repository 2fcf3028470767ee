#include "framework/Models/SwitchVibroModel.h"

#include "engine/services/SettingsStore.h"
#include "framework/Common/DeviceSwitches.h"

namespace Framework::Models {

using Common::DeviceSwitches;

void SwitchVibroModel::LoadCurrentStateValue() {
    currentSwitchStateValueLoaded = true;
    const int v = engine::SettingsStore::Current().GetInt(kKey, 1);
    // An odd stored value stays in the flag; the vibration systems treat it as off.
    DeviceSwitches::Vibration = v;
    state = v == 1;
}

void SwitchVibroModel::StateChanged(bool _state) {
    if (_state) {
        DeviceSwitches::Vibration = 1;
        vibrationSystem->VibrationOn();
    } else {
        DeviceSwitches::Vibration = 0;
        vibrationSystem->VibrationOff();
    }
    engine::SettingsStore::Current().SetInt(kKey, DeviceSwitches::Vibration);
    state = _state;
}

}  // namespace Framework::Models

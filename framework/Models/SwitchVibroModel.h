#pragma once
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Interfaces/IVibrationSystem.h"
#include "framework/Models/SwitchModel.h"

namespace Framework::Models {

// The vibration switch: settings key "vibro" (1 = on, default 1), mirrored into
// DeviceSwitches::Vibration. Loading does not call the vibration system: it reads the flag before
// every vibration.
class SwitchVibroModel : public SwitchModel, public engine::di::IDisposable {
  public:
    static constexpr const char* kKey = "vibro";

    Interfaces::IVibrationSystem* vibrationSystem = nullptr;

    static void Dependencies(engine::di::Needs<SwitchVibroModel>& n) { n.Field(&SwitchVibroModel::vibrationSystem); }

    void LoadCurrentStateValue() override;
    void StateChanged(bool _state) override;
    void MyLateUpdate() override { currentSwitchStateValueLoaded = false; }
    void Dispose() override { vibrationSystem = nullptr; }
};

}  // namespace Framework::Models

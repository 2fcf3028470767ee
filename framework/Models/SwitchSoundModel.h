#pragma once
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Interfaces/IAudioSystem.h"
#include "framework/Models/SwitchModel.h"

namespace Framework::Models {

// The sound switch: settings key "sound" (1 = on, default 1), mirrored into DeviceSwitches::Sound and
// applied to the audio system.
class SwitchSoundModel : public SwitchModel, public engine::di::IDisposable {
  public:
    static constexpr const char* kKey = "sound";

    engine::Ref<Interfaces::IAudioSystem> audioSystem;

    static void Dependencies(engine::di::Needs<SwitchSoundModel>& n) { n.Field(&SwitchSoundModel::audioSystem); }

    void LoadCurrentStateValue() override;
    void UpdateSoundSettings(bool _state);
    void StateChanged(bool _state) override;
    void MyLateUpdate() override { currentSwitchStateValueLoaded = false; }
    void Dispose() override { audioSystem = nullptr; }
};

}  // namespace Framework::Models

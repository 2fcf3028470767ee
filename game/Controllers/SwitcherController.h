#pragma once
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "game/Views/ButtonSwitcherView.h"

namespace Framework::Models {
class SwitchModel;
}

// Connects one switch button to one on/off setting model while the settings panel is loaded: a
// load shows the stored position on the button, a click hands the new one to the model.
class SwitcherController : public engine::di::IDisposable {
  public:
    engine::Ref<::ButtonSwitcherView> SwitcherView;
    Framework::Models::SwitchModel* SwitchModel = nullptr;

    explicit SwitcherController(Framework::Models::SwitchModel* _switchModel) : SwitchModel(_switchModel) {}

    void Load(ButtonSwitcherView* view);
    void Unload();
    void Dispose() override;

  private:
    void StopListening();

    int stateConnection_ = 0;
};

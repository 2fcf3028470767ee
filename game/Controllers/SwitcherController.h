#pragma once
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "framework/Interfaces/ITick.h"
#include "framework/Interfaces/ITickLate.h"
#include "game/Views/ButtonSwitcherView.h"

namespace Framework::Models {
class SwitchModel;
}
namespace Framework::Managers {
class UpdateManager;
}

// Connects one switch button to one on/off setting model through the update manager's frame and
// late frame steps: a click reaches the model on the next frame step; a load shows the model's
// state on the button on the next frame step.
class SwitcherController : public Framework::Interfaces::ITick,
                           public Framework::Interfaces::ITickLate,
                           public engine::di::IDisposable {
  public:
    engine::Ref<::ButtonSwitcherView> SwitcherView;
    Framework::Models::SwitchModel* SwitchModel = nullptr;
    Framework::Managers::UpdateManager* updateManager = nullptr;

    explicit SwitcherController(Framework::Models::SwitchModel* _switchModel) : SwitchModel(_switchModel) {}

    void Load(ButtonSwitcherView* view, Framework::Managers::UpdateManager* _updateManager);
    void Unload();
    void Tick() override;
    void TickLate() override;
    void Dispose() override;
};

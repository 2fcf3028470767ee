/*
 * Keeps one button and one setting model in step: Load reads the stored state, shows it on the
 * button and sends later changes to the model until Unload.
 */
#include "game/Controllers/SwitcherController.h"

#include "framework/Models/SwitchModel.h"
#include "game/Views/ButtonSwitcherView.h"

void SwitcherController::Load(ButtonSwitcherView* view) {
    // It must also come before SwitcherView is replaced, since the old connection belongs to the
    // old view.
    StopListening();  // loaded twice, a click still reaches the model once
    SwitcherView = engine::Ref<::ButtonSwitcherView>(view);
    SwitchModel->LoadCurrentStateValue();
    stateConnection_ = view->stateChanged.Connect([this](bool on) { SwitchModel->StateChanged(on); });
    SwitcherView->Switch(SwitchModel->state);
    SwitchModel->MyLateUpdate();  // the loaded position is shown
}

void SwitcherController::Unload() { StopListening(); }

// Zeroing the number makes a repeated call harmless.
void SwitcherController::StopListening() {
    if (stateConnection_ != 0 && SwitcherView) SwitcherView->stateChanged.Disconnect(stateConnection_);
    stateConnection_ = 0;
}

void SwitcherController::Dispose() {
    StopListening();
    SwitcherView.reset();
    SwitchModel = nullptr;
}

/*
 * Carries a click from a switch button to its setting model in Tick and shows the model's state on
 * the button; TickLate then resets the click flag.
 */
#include "game/Controllers/SwitcherController.h"

#include "framework/Managers/UpdateManager.h"
#include "framework/Models/SwitchModel.h"
#include "game/Views/ButtonSwitcherView.h"

void SwitcherController::Load(ButtonSwitcherView* view, Framework::Managers::UpdateManager* _updateManager) {
    SwitcherView = engine::Ref<::ButtonSwitcherView>(view);
    SwitchModel->LoadCurrentStateValue();
    updateManager = _updateManager;
    updateManager->AddTo(this);
}

void SwitcherController::Unload() {
    // Null before the first Load and after Dispose, so Unload then does nothing.
    if (updateManager) updateManager->RemoveFrom(this);
}

void SwitcherController::Tick() {
    // Clicks go first, so the line below shows the state after them.
    if (SwitcherView->onStateChanged) SwitchModel->StateChanged(SwitcherView->state);
    if (SwitchModel->currentSwitchStateValueLoaded) SwitcherView->Switch(SwitchModel->state);
}

void SwitcherController::TickLate() {
    SwitchModel->MyLateUpdate();
    SwitcherView->onStateChanged = false;
}

void SwitcherController::Dispose() {
    SwitcherView.reset();
    SwitchModel = nullptr;
    updateManager = nullptr;
}

#include "game/Hints/HintController.h"

#include "game/Level/GameControlModel.h"
#include "game/Models/HintsModel.h"

int HintController::HintCount() const { return hintsModel->CurrentHints(); }

void HintController::ActivateHints() {
    if (hintsModel->CurrentHints() <= 0 || hintIsActive) return;
    gameControlModel->Restart();
    // The reloaded level's hint views start after this returns, so they see the flag set.
    hintIsActive = true;
    hintsModel->SetCurrentHints(hintsModel->CurrentHints() - 1);
    NumberOhHitsChanged.Raise();
}

void HintController::AddHintsForReward() {
    hintsModel->SetCurrentHints(hintsModel->CurrentHints() + 2);
    ActivateHints();
}

void HintController::Dispose() {
    gameControlModel = nullptr;
    hintsModel = nullptr;
}

#include "game/Hints/HintController.h"

#include "game/Level/GameControlModel.h"
#include "game/Models/HintsModel.h"

int HintController::HintCount() const { return hintsModel->CurrentHints(); }

void HintController::ActivateHints() {
    if (hintsModel->CurrentHints() <= 0 || hintIsActive) return;
    // Set first: the level's hint views show their hints as it starts again (at once when this
    // runs outside a frame).
    hintIsActive = true;
    gameControlModel->Restart();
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

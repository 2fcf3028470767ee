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
    const int count = hintsModel->CurrentHints() + 2;
    hintsModel->SetCurrentHints(count);
    ActivateHints();
    // With a hint active already none is spent: the count still changed, and whoever shows it
    // must hear of the hints the advert earned.
    if (hintsModel->CurrentHints() == count) NumberOhHitsChanged.Raise();
}

void HintController::Dispose() {
    gameControlModel = nullptr;
    hintsModel = nullptr;
}

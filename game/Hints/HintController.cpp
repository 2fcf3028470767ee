#include "game/Hints/HintController.h"

#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "game/Hints/HintView.h"
#include "game/Level/GameControlModel.h"
#include "game/Level/LevelLoader.h"
#include "game/Level/LevelSession.h"
#include "game/Models/HintsModel.h"

void HintController::Init() {
    if (levelSession) levelSession->winRating = this;
}

int HintController::ParTaps() const {
    LevelLoader* loader = gameControlModel ? gameControlModel->levelLoader : nullptr;
    const std::shared_ptr<engine::Template> level = loader ? loader->levelInPlay() : nullptr;
    if (!level) return 0;
    int hinted = 0;
    for (const HintView* h : level->prototype().GetComponentsInChildren<HintView>(true)) hinted += h->numberOfHit > 0;
    return hinted;
}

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
    if (levelSession && levelSession->winRating == this) levelSession->winRating = nullptr;
    levelSession = nullptr;
    gameControlModel = nullptr;
    hintsModel = nullptr;
}

/*
 * Shows the win popup with the rating of the level just won and decides where its button leads. A
 * custom level returns to the custom levels' page, and a numbered one goes on to the next number
 * by command.
 */
#include "game/Controllers/GameWinPopupController.h"

#include <cstdint>

#include "engine/di/CommandDispatcher.h"
#include "game/Interfaces/ILoadLevelCommand.h"
#include "game/Controllers/CustomLevelsController.h"
#include "game/Level/LevelLoader.h"
#include "game/Models/LevelModel.h"
#include "game/Models/StarsModel.h"
#include "game/Views/GameWinPopupView.h"

void GameWinPopupController::Init() {
    nextConnection_ = GameWinPopupView->nextLevelBtnClicked.Connect([this] { GameWinPopupView_NextLevelBtnClicked(); });
}

void GameWinPopupController::Load() {
    GameWinPopupView->Load();
    // The rating display and the stars model are both optional; without either, the popup appears
    // with no rating filled in.
    if (GameWinPopupView->rating && starsModel) {
        const StarsModel::Rating& r = starsModel->LastRating();
        GameWinPopupView->rating->Show(r.stars, r.taps, r.parTaps, r.hintUsed, r.newBest);
    }
}

void GameWinPopupController::Unload() { GameWinPopupView->Unload(); }

void GameWinPopupController::GameWinPopupView_NextLevelBtnClicked() {
    // A custom level comes from a file and has no number to count on from, so this case has to be
    // settled before the step below.
    if (levelLoader && levelLoader->customLevel() && customLevelsController) {
        customLevelsController->ReturnToPage();
        GameWinPopupView->Unload();
        return;
    }
    const std::int32_t n = levelModel->CurrentLevel();
    // With level 4 current, the command is given 5. No upper limit is applied here, so after the
    // last level the number passed on is one beyond it.
    commandDispatcher->Dispatch<ILoadLevelCommand>(std::int32_t{n + 1});
    GameWinPopupView->Unload();
}

void GameWinPopupController::Dispose() {
    if (GameWinPopupView) GameWinPopupView->nextLevelBtnClicked.Disconnect(nextConnection_);
    GameWinPopupView.reset();
    commandDispatcher = nullptr;
    levelModel = nullptr;
    levelLoader = nullptr;
    customLevelsController = nullptr;
    starsModel = nullptr;
}

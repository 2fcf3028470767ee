#include "game/Controllers/GameResultController.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Error.h"
#include "framework/Interfaces/IVibrationSystem.h"
#include "framework/Managers/Event/EventManager.h"
#include "framework/Managers/States/StateManager.h"
#include "game/Controllers/GameLoosePopupController.h"
#include "game/Controllers/GameWinPopupController.h"
#include "game/Hints/HintController.h"
#include "game/Level/LevelLoader.h"
#include "game/Hints/HintView.h"
#include "game/Models/LevelModel.h"
#include "game/Models/StarsModel.h"
#include "engine/core/SceneObject.h"

using Framework::Managers::Event::EVENT_TYPE;

void GameResultController::Init() {
    eventManager->AddListener(EVENT_TYPE::GAME_WIN, this);
    eventManager->AddListener(EVENT_TYPE::GAME_LOOSE, this);
}

void GameResultController::OnEvent(EVENT_TYPE type, engine::Component*, engine::Object*) {
    // The bus keeps the registration after tear-down; a disposed controller has nothing to show.
    if (!stateManager) return;
    if (type == EVENT_TYPE::GAME_LOOSE) LevelLoose();
    else if (type == EVENT_TYPE::GAME_WIN) LevelWin();
}

void GameResultController::LevelWin() {
    winCounter += 1;
    // Stored at once: a game closed on the popup keeps the level the win opened. A next level
    // that cannot start (its template unusable) is not opened: its Next says why and changes
    // nothing. (The template read here is the one Next starts, kept by Resources.)
    if (levelModel && !(levelLoader && levelLoader->customLevel())) {
        const std::int32_t next = levelModel->CurrentLevel() + 1;
        if (next <= levelModel->MaxLevel() && next > levelModel->MaxOpenedLevel()) {
            bool usable = true;
            try {
                engine::Resources::Load<engine::Template>("Levels/" + std::to_string(next));
            } catch (const engine::Error&) {
                usable = false;
            }
            if (usable) levelModel->SetMaxOpenedLevel(next);
        }
    }
    // Rated before the hints go off: a hint shown in this attempt costs a star.
    if (starsModel) {
        const bool custom = levelLoader && levelLoader->customLevel();
        starsModel->RateWin(custom || !levelModel ? 0 : levelModel->CurrentLevel(), ParTaps(), hintController->hintIsActive);
    }
    ShowResult(*gameWinPopup);
}

int GameResultController::ParTaps() const {
    const std::shared_ptr<engine::Template> level = levelLoader ? levelLoader->levelInPlay() : nullptr;
    if (!level) return 0;
    int hinted = 0;
    for (const HintView* h : level->prototype().GetComponentsInChildren<HintView>(true)) hinted += h->numberOfHit > 0;
    return hinted;
}

void GameResultController::LevelLoose() { ShowResult(*gameLoose); }

void GameResultController::ShowResult(Framework::Interfaces::IState& popup) {
    vibrationSystem->MediumVibrate();
    // The next level starts without the hint display.
    hintController->hintIsActive = false;
    stateManager->LoadState(popup);
}

void GameResultController::Dispose() {
    eventManager = nullptr;
    stateManager = nullptr;
    gameWinPopup = nullptr;
    gameLoose = nullptr;
    vibrationSystem = nullptr;
    hintController = nullptr;
    levelModel = nullptr;
    levelLoader = nullptr;
    starsModel = nullptr;
}

#include "game/Level/LevelSession.h"

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/Hints/HintController.h"
#include "game/Hints/HintView.h"
#include "game/Level/LevelLoader.h"
#include "game/Models/LevelModel.h"
#include "game/Models/StarsModel.h"

void LevelSession::Init() {
    if (levelLoader) levelStarted_.Connect(*levelLoader, levelLoader->levelStarted, [this] { Begin(); });
}

void LevelSession::Begin() {
    state_ = State::Playing;
    if (starsModel) starsModel->NewAttempt();
}

void LevelSession::StarReached(engine::Transform& body) { starReached.Raise(body); }

bool LevelSession::Win() {
    if (decided()) return false;
    // Decided first: what answers the win already sees the level won.
    state_ = State::Won;
    StoreWin();
    won.Raise();
    return true;
}

bool LevelSession::Lose() {
    if (decided()) return false;
    lost.Raise();
    state_ = State::Lost;
    return true;
}

void LevelSession::StoreWin() {
    const bool custom = levelLoader && levelLoader->customLevel();
    // A next level that cannot start (its template unusable) is not opened: its Next says why and
    // changes nothing. (The template read here is the one Next starts, kept by Resources.)
    if (levelModel && !custom) {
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
    if (starsModel && hintController)
        starsModel->RateWin(custom || !levelModel ? 0 : levelModel->CurrentLevel(), ParTaps(), hintController->hintIsActive);
}

int LevelSession::ParTaps() const {
    const std::shared_ptr<engine::Template> level = levelLoader ? levelLoader->levelInPlay() : nullptr;
    if (!level) return 0;
    int hinted = 0;
    for (const HintView* h : level->prototype().GetComponentsInChildren<HintView>(true)) hinted += h->numberOfHit > 0;
    return hinted;
}

void LevelSession::Dispose() {
    levelStarted_.Drop();
    levelModel = nullptr;
    levelLoader = nullptr;
    starsModel = nullptr;
    hintController = nullptr;
}

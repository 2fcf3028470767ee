#include "game/Level/LevelSession.h"

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Error.h"
#include "engine/core/Transform.h"
#include "game/Interfaces/IWinRating.h"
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
    // Rated before anyone hears: the popup shows it, and a hint shown in this attempt costs a star.
    RateWin();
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
            } catch (const engine::Error&) { usable = false; }
            if (usable) levelModel->SetMaxOpenedLevel(next);
        }
    }
}

void LevelSession::RateWin() {
    if (!starsModel) return;
    const bool custom = levelLoader && levelLoader->customLevel();
    starsModel->RateWin(custom || !levelModel ? 0 : levelModel->CurrentLevel(), winRating ? winRating->ParTaps() : 0,
                        winRating && winRating->HintShown());
}

void LevelSession::Dispose() {
    levelStarted_.Drop();
    levelModel = nullptr;
    levelLoader = nullptr;
    starsModel = nullptr;
    winRating = nullptr;
}

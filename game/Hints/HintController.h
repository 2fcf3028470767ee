#pragma once
#include "engine/core/Signal.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "game/Interfaces/IWinRating.h"

class GameControlModel;
class HintsModel;
class LevelSession;

// Spends and adds hints; while a hint is active the level's hint views show their markers. Tells
// the level session what a win's rating needs of the hints.
class HintController : public IWinRating, public engine::di::IDisposable {
  public:
    bool hintIsActive = false;
    GameControlModel* gameControlModel = nullptr;
    HintsModel* hintsModel = nullptr;
    LevelSession* levelSession = nullptr;
    // Raised after the count changed: a hint spent, or hints added for an advert.
    engine::Signal<> NumberOhHitsChanged;

    HintController() {
        NumberOhHitsChanged.Connect([] {});
    }

    static void Dependencies(engine::di::Needs<HintController>& n) {
        n.Field(&HintController::gameControlModel);
        n.Field(&HintController::hintsModel);
        n.Field(&HintController::levelSession);
        n.Init(&HintController::Init);
    }

    void Init();
    // The hinted taps of the level in play: its par.
    int ParTaps() const override;
    bool HintShown() const override { return hintIsActive; }

    int HintCount() const;
    void ActivateHints();
    void AddHintsForReward();
    void DeactivateHints() { hintIsActive = false; }
    void Dispose() override;
};

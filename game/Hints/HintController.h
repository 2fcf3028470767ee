#pragma once
#include "engine/core/Signal.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"

class GameControlModel;
class HintsModel;

// Spends and adds hints; while a hint is active the level's hint views show their markers.
class HintController : public engine::di::IDisposable {
  public:
    bool hintIsActive = false;
    GameControlModel* gameControlModel = nullptr;
    HintsModel* hintsModel = nullptr;
    // Raised after the count changed: a hint spent, or hints added for an advert.
    engine::Signal<> NumberOhHitsChanged;

    HintController() {
        NumberOhHitsChanged.Connect([] {});
    }

    static void Dependencies(engine::di::Needs<HintController>& n) {
        n.Field(&HintController::gameControlModel);
        n.Field(&HintController::hintsModel);
    }

    int HintCount() const;
    void ActivateHints();
    void AddHintsForReward();
    void DeactivateHints() { hintIsActive = false; }
    void Dispose() override;
};

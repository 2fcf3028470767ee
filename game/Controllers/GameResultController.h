#pragma once
#include <cstdint>

#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Managers/Event/IEventListener.h"

class GameWinPopupController;
class GameLoosePopupController;
class HintController;
class LevelModel;
class LevelLoader;
class StarsModel;
namespace Framework::Interfaces {
class IState;
class IVibrationSystem;
}
namespace Framework::Managers::Event {
class EventManager;
}
namespace Framework::Managers::States {
class StateManager;
}

// Turns a won or lost level into its popup, over the in-game bar. A win opens the next level on
// the map at once, so a game closed on the win popup keeps it.
class GameResultController final : public Framework::Managers::Event::IEventListener, public engine::di::IDisposable {
public:
    Framework::Managers::Event::EventManager* eventManager = nullptr;
    Framework::Managers::States::StateManager* stateManager = nullptr;
    GameWinPopupController* gameWinPopup = nullptr;
    GameLoosePopupController* gameLoose = nullptr;
    Framework::Interfaces::IVibrationSystem* vibrationSystem = nullptr;
    HintController* hintController = nullptr;
    LevelModel* levelModel = nullptr;
    LevelLoader* levelLoader = nullptr;  // a custom level's win opens no shipped level
    StarsModel* starsModel = nullptr;    // the win's rating, before the popup shows it
    std::int32_t winCounter = 0;

    static void Dependencies(engine::di::Needs<GameResultController>& n) {
        n.Field(&GameResultController::eventManager);
        n.Field(&GameResultController::stateManager);
        n.Field(&GameResultController::gameWinPopup);
        n.Field(&GameResultController::gameLoose);
        n.Field(&GameResultController::vibrationSystem);
        n.Field(&GameResultController::hintController);
        n.Field(&GameResultController::levelModel);
        n.Field(&GameResultController::levelLoader);
        n.Field(&GameResultController::starsModel);
        n.Init(&GameResultController::Init);
    }

    void Init();
    void OnEvent(Framework::Managers::Event::EVENT_TYPE type, engine::Component* sender, engine::Object* parameter) override;
    void LevelWin();
    void LevelLoose();
    // The hinted taps of the level in play: its par.
    int ParTaps() const;
    void Dispose() override;

private:
    // A vibration, the hints off, the popup loaded over the in-game bar.
    void ShowResult(Framework::Interfaces::IState& popup);
};

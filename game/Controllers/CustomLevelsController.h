#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "game/Views/CustomLevelsView.h"

class GameControlModel;
class GameProcessUIController;
class LevelMapController;

// Opens the custom levels' page from the level map, starts the level picked there under the
// in-game bar, and brings the page back after a won custom level.
class CustomLevelsController : public engine::di::IDisposable {
  public:
    engine::Ref<CustomLevelsView> view;
    LevelMapController* levelMapController = nullptr;
    GameProcessUIController* gameProcessUIController = nullptr;
    GameControlModel* gameControlModel = nullptr;

    static void Dependencies(engine::di::Needs<CustomLevelsController>& n) {
        n.Field(&CustomLevelsController::view);
        n.Field(&CustomLevelsController::levelMapController);
        n.Field(&CustomLevelsController::gameProcessUIController);
        n.Field(&CustomLevelsController::gameControlModel);
        n.Init(&CustomLevelsController::Init);
    }

    void Init();
    // The map goes, the page comes, listing the folder as it is now.
    void OpenPage();
    // The page goes, the map comes back.
    void Back();
    // Starts a custom level from its file; the page stays when it does not read.
    void Play(const std::string& file);
    // After a win: the level and its bar go, the page comes back.
    void ReturnToPage();
    void Dispose() override;

  private:
    int open_ = 0, back_ = 0, play_ = 0;
};

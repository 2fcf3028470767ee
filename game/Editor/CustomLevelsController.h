#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "game/Editor/CustomLevelsView.h"

class GameControlModel;
class LevelModel;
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
    LevelModel* levelModel = nullptr;

    static void Dependencies(engine::di::Needs<CustomLevelsController>& n) {
        n.Field(&CustomLevelsController::view);
        n.Field(&CustomLevelsController::levelMapController);
        n.Field(&CustomLevelsController::gameProcessUIController);
        n.Field(&CustomLevelsController::gameControlModel);
        n.Field(&CustomLevelsController::levelModel);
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
    // The level editor, on a level of the page, on a new level, or from the map on its level.
    void Edit(const std::string& file);
    void NewLevel();
    void EditMapLevel();
    void Dispose() override;

private:
    int open_ = 0, back_ = 0, play_ = 0, edit_ = 0, new_ = 0, mapEdit_ = 0;
};

/*
 * Moves the player between the level map, the custom levels' page and the in-game bar by unloading
 * one screen and loading the next. The view's signals drive opening, going back and playing, while
 * the win popup calls ReturnToPage itself.
 */
#include "game/Controllers/CustomLevelsController.h"

#include <filesystem>

#include "game/Controllers/GameProcessUIController.h"
#include "game/Controllers/LevelMapController.h"
#include "game/Level/GameControlModel.h"
#include "game/Views/LevelMapView.h"

void CustomLevelsController::Init() {
    if (!view) return;
    if (view->openBtn) view->openBtn->onClick.AddListener([this] { view->openBtnClicked.Raise(); });
    open_ = view->openBtnClicked.Connect([this] { OpenPage(); });
    back_ = view->backBtnClicked.Connect([this] { Back(); });
    play_ = view->levelClicked.Connect([this](const std::string& file) { Play(file); });
}

void CustomLevelsController::OpenPage() {
    levelMapController->Unload();
    view->Load();
}

void CustomLevelsController::Back() {
    view->Unload();
    // The map gets back the previous state it already had, so the detour through this page does
    // not change where its own back button leads.
    levelMapController->Load(levelMapController->prevState);
}

void CustomLevelsController::Play(const std::string& file) {
    if (!gameControlModel->LoadCustomLevel(file)) return;
    view->Unload();
    gameProcessUIController->Load();
    // This must follow the bar's Load, which writes the current level's number as the caption. A
    // custom level shows its file name instead: "levels/Maze.json" becomes "Maze".
    if (auto& bar = gameProcessUIController->GameProcessView; bar && bar->levelTextField)
        bar->levelTextField->text = std::filesystem::path(file).stem().string();
}

void CustomLevelsController::ReturnToPage() {
    gameProcessUIController->Unload();
    view->Load();
}

void CustomLevelsController::Dispose() {
    if (view) {
        if (view->openBtn) view->openBtn->onClick.RemoveAllListeners();
        view->openBtnClicked.Disconnect(open_);
        view->backBtnClicked.Disconnect(back_);
        view->levelClicked.Disconnect(play_);
    }
    view.reset();
    levelMapController = nullptr;
    gameProcessUIController = nullptr;
    gameControlModel = nullptr;
}

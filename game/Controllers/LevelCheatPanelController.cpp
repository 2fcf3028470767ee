/*
 * Turns presses on a level panel into level loads. While loaded, the panel's three signals lead to
 * Prev, Selected and Next; each settles on a level from 1 to MaxLevel and passes it to Jump, or
 * leaves a message in the panel. The connection numbers are shared by Load, which sets them, and
 * StopListening, which clears them.
 */
#include "game/Controllers/LevelCheatPanelController.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/core/Translation.h"
#include "engine/di/CommandDispatcher.h"
#include "game/Interfaces/ILoadLevelCommand.h"
#include "game/Models/LevelModel.h"
#include "game/Views/LevelCheatPanelView.h"

void LevelCheatPanelController::Load() {
    StopListening();  // loaded twice, it still jumps once a press
    prevConnection_ = LevelCheatPanelView->prevLevelClicked.Connect([this] { Prev(); });
    selectedConnection_ = LevelCheatPanelView->selectedLevelClicked.Connect([this] { Selected(); });
    nextConnection_ = LevelCheatPanelView->nextLevelClicked.Connect([this] { Next(); });
    LevelCheatPanelView->Load();
}

void LevelCheatPanelController::Unload() {
    StopListening();
    LevelCheatPanelView->Unload();
}

void LevelCheatPanelController::StopListening() {
    // The three connections are made and cleared together, so the first one speaks for all; 0
    // means not listening.
    if (prevConnection_ == 0 || !LevelCheatPanelView) return;
    LevelCheatPanelView->prevLevelClicked.Disconnect(prevConnection_);
    LevelCheatPanelView->selectedLevelClicked.Disconnect(selectedConnection_);
    LevelCheatPanelView->nextLevelClicked.Disconnect(nextConnection_);
    prevConnection_ = selectedConnection_ = nextConnection_ = 0;
}

// The signals are disconnected before the view is let go, since their callbacks hold this
// controller.
void LevelCheatPanelController::Dispose() {
    StopListening();
    LevelCheatPanelView.reset();
    levelModel = nullptr;
    commandDispatcher = nullptr;
}

// Trims the spaces around the text, then builds the number digit by digit: " 12 " gives 1, then 1
// * 10 + 2 = 12. Leading zeros pass, so "007" is 7.
std::optional<int> LevelCheatPanelController::ParseLevel(const std::string& text, int maxLevel) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // Nine digits make at most 999999999, which fits a 32-bit long and the returned int, so the
    // sum below cannot overflow.
    if (b == e || e - b > 9) return std::nullopt;
    long v = 0;
    for (size_t i = b; i < e; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    if (v < 1 || v > maxLevel) return std::nullopt;
    return static_cast<int>(v);
}

// The current level may lie past the last one: at 40 of 30 levels this goes to 30, not 39.
void LevelCheatPanelController::Prev() {
    const int current = levelModel->CurrentLevel();
    if (current > 1)
        Jump(std::min(current - 1, levelModel->MaxLevel()));
    else
        LevelCheatPanelView->SetMessage(engine::Tr("level 1 is the first"));
}

void LevelCheatPanelController::Next() {
    const int max = levelModel->MaxLevel();
    // A current level below 1 is lifted to 1 by the max.
    if (levelModel->CurrentLevel() < max)
        Jump(std::max(levelModel->CurrentLevel() + 1, 1));
    else
        LevelCheatPanelView->SetMessage(engine::TrFormat("level {0} is the last", max));
}

void LevelCheatPanelController::Selected() {
    const int max = levelModel->MaxLevel();
    const std::string typed = LevelCheatPanelView->GetLevelInputFieldText();
    if (auto level = ParseLevel(typed, max))
        Jump(*level);
    else
        LevelCheatPanelView->SetMessage(engine::TrFormat("\"{0}\" is not a level: type 1 to {1}", typed, max));
}

void LevelCheatPanelController::Jump(int level) {
    // Clears a message left by an earlier refused press.
    LevelCheatPanelView->SetMessage("");
    commandDispatcher->Dispatch<ILoadLevelCommand>(std::int32_t{level});
}

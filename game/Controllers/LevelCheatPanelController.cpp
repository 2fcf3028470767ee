#include "game/Controllers/LevelCheatPanelController.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cstdint>

#include "engine/core/Translation.h"
#include "engine/di/CommandDispatcher.h"
#include "framework/Managers/UpdateManager.h"
#include "game/Interfaces/ILoadLevelCommand.h"
#include "game/Models/LevelModel.h"
#include "game/Views/LevelCheatPanelView.h"

void LevelCheatPanelController::Load() {
    updateManager->AddTo(this);
    LevelCheatPanelView->Load();
}

void LevelCheatPanelController::Unload() {
    updateManager->RemoveFrom(this);
    LevelCheatPanelView->Unload();
}

void LevelCheatPanelController::Dispose() {
    LevelCheatPanelView.reset();
    levelModel = nullptr;
    updateManager = nullptr;
    commandDispatcher = nullptr;
}

std::optional<int> LevelCheatPanelController::ParseLevel(const std::string& text, int maxLevel) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e || e - b > 9) return std::nullopt;
    long v = 0;
    for (size_t i = b; i < e; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    if (v < 1 || v > maxLevel) return std::nullopt;
    return static_cast<int>(v);
}

void LevelCheatPanelController::Tick() {
    ::LevelCheatPanelView& v = *LevelCheatPanelView;
    const int current = levelModel->CurrentLevel();
    const int max = levelModel->MaxLevel();
    if (v.onLoadPrevLevelBtnPressed) {
        if (current > 1)
            Jump(std::min(current - 1, max));
        else
            v.SetMessage(engine::Tr("level 1 is the first"));
    }
    if (v.onLoadNextLevelBtnPressed) {
        if (current < max)
            Jump(std::max(current + 1, 1));
        else
            v.SetMessage(engine::TrFormat("level {0} is the last", max));
    }
    if (v.onLoadSelectedLevelBtnPressed) {
        const std::string typed = v.GetLevelInputFieldText();
        if (auto level = ParseLevel(typed, max))
            Jump(*level);
        else
            v.SetMessage(engine::TrFormat("\"{0}\" is not a level: type 1 to {1}", typed, max));
    }
}

void LevelCheatPanelController::TickLate() {
    LevelCheatPanelView->onLoadPrevLevelBtnPressed = false;
    LevelCheatPanelView->onLoadSelectedLevelBtnPressed = false;
    LevelCheatPanelView->onLoadNextLevelBtnPressed = false;
}

void LevelCheatPanelController::Jump(int level) {
    LevelCheatPanelView->SetMessage("");
    commandDispatcher->Dispatch<ILoadLevelCommand>({std::any(std::int32_t{level})});
}

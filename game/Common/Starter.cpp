#include "game/Common/Starter.h"

#include "engine/di/ContainerRoot.h"
#include "engine/scene/FindObjects.h"
#include "framework/Utility/MonoInjectionExtension.h"
#include "game/Configs/DeveloperMode.h"
#include "game/Controllers/LevelCheatPanelController.h"
#include "game/Controllers/PreGameMenuController.h"

Starter::~Starter() = default;

void Starter::Start() {
    Framework::Utility::MonoInjectionExtension::Inject(*this);
    notice_ = std::make_unique<StoreNotice>();
    preGameMenuController->Load();
    if (!DeveloperMode::enabled) return;
    // Bound only in developer mode, so asked for here rather than listed as a need.
    if (auto* root = engine::FindObjectOfType<engine::di::ContainerRoot>())
        if (auto* cheats = root->Resolve<LevelCheatPanelController>()) cheats->Load();
}

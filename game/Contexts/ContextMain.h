#pragma once
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "framework/Contexts/BaseMainContext.h"
#include "framework/Managers/AudioSystem.h"
#include "framework/Views/LoaderView.h"
#include "game/Configs/GameConfig.h"
#include "game/Views/CustomLevelsView.h"
#include "game/Touch/AnimationEffectCreator.h"
#include "game/Views/GameLoosePopupView.h"
#include "game/Views/GameProcessView.h"
#include "game/Views/GameWinPopupView.h"
#include "game/Views/LevelCheatPanelView.h"
#include "game/Views/GameEndView.h"
#include "game/Views/LevelMapView.h"
#include "game/Views/PreGameMenuView.h"
#include "game/Views/SettingPanelView.h"

// The game's composition root, on its own object of the main scene. Its editor fields are the
// scene's views and services and the configuration asset. Each hook binds one group, in the order
// the base calls them: configs (GameConfig), components (the touch effect creator), views (the
// screens above), managers (events, updates, scene loader, vibration, audio, level loader,
// states), models (game control, levels, styles, hints, the two switches), controllers (each
// screen's, the rewarded-video buttons', hints', results') and commands (the level start).
class ContextMain : public Framework::Contexts::BaseMainContext {
  public:
    engine::Ref<GameWinPopupView> gameWinPopupView;
    engine::Ref<GameLoosePopupView> gameLoosePopupView;
    engine::Ref<PreGameMenuView> preGameMenuView;
    engine::Ref<LevelMapView> levelMapView;
    engine::Ref<AnimationEffectCreator> animationEffectCreator;
    engine::Ref<SettingPanelView> settingPanelView;
    engine::Ref<GameProcessView> gameProcessPopupView;
    engine::Ref<Framework::Views::LoaderView> loaderView;
    engine::Ref<Framework::Managers::AudioSystem> audioSystem;
    std::shared_ptr<GameConfig> gameConfig;
    // Bound, with its controller, only in developer mode.
    engine::Ref<LevelCheatPanelView> levelCheatPanelView;
    engine::Ref<GameEndView> gameEndView;
    engine::Ref<CustomLevelsView> customLevelsView;

    static void Fields(engine::FieldList& f) {
        f.Add("gameWinPopupView", &ContextMain::gameWinPopupView);
        f.Add("gameLoosePopupView", &ContextMain::gameLoosePopupView);
        f.Add("preGameMenuView", &ContextMain::preGameMenuView);
        f.Add("levelMapView", &ContextMain::levelMapView);
        f.Add("animationEffectCreator", &ContextMain::animationEffectCreator);
        f.Add("settingPanelView", &ContextMain::settingPanelView);
        f.Add("gameProcessPopupView", &ContextMain::gameProcessPopupView);
        f.Add("loaderView", &ContextMain::loaderView);
        f.Add("audioSystem", &ContextMain::audioSystem);
        f.Add("gameConfig", &ContextMain::gameConfig);
        f.Add("levelCheatPanelView", &ContextMain::levelCheatPanelView);
        f.Add("gameEndView", &ContextMain::gameEndView);
        f.Add("customLevelsView", &ContextMain::customLevelsView);
    }

  protected:
    // Only forwards to the base, which leaves the order of the setup to it.
    void Init() override { BaseMainContext::Init(); }
    // The order of these declarations has no effect on the order in which the hooks run.
    void BindCommands() override;
    void BindView() override;
    void BindManagers() override;
    void BindConfigs() override;
    void BindModels() override;
    void BindControllers() override;
    void BindComponents() override;
};

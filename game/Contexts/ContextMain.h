#pragma once
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "framework/Contexts/BaseMainContext.h"
#include "framework/Managers/AudioSystem.h"
#include "framework/Views/LoaderView.h"
#include "game/Configs/GameConfig.h"
#include "game/Touch/AnimationEffectCreator.h"

// The game's composition root, on its own object of the main scene. Its editor fields are the
// scene's views and services and the configuration asset; each hook declares its rows of the
// binding table in table order (screens, popups and controllers join as they are built).
class ContextMain : public Framework::Contexts::BaseMainContext {
public:
    engine::Ref<AnimationEffectCreator> animationEffectCreator;
    engine::Ref<Framework::Views::LoaderView> loaderView;
    engine::Ref<Framework::Managers::AudioSystem> audioSystem;
    std::shared_ptr<GameConfig> gameConfig;

    static void Fields(engine::FieldList& f) {
        f.Add("animationEffectCreator", &ContextMain::animationEffectCreator);
        f.Add("loaderView", &ContextMain::loaderView);
        f.Add("audioSystem", &ContextMain::audioSystem);
        f.Add("gameConfig", &ContextMain::gameConfig);
    }

protected:
    void Init() override { BaseMainContext::Init(); }
    void BindCommands() override;
    void BindView() override;
    void BindManagers() override;
    void BindConfigs() override;
    void BindModels() override;
    void BindControllers() override;
    void BindComponents() override;
};

/*
 * Builds a container with what playing a level needs, leaving out views, popups, audio and
 * commands. All rows are declared in a single method on one new container, where ContextMain
 * spreads them over hooks.
 */
#include "game/Contexts/LevelPlayContext.h"

#include "engine/di/CommandExtension.h"
#include "engine/di/EventCallingExtension.h"
#include "engine/di/SceneBindingExtension.h"
#include "framework/Interfaces/IVibrationSystem.h"
#include "framework/Managers/Event/EventManager.h"
#include "framework/Managers/TapticVibrationSystem.h"
#include "framework/Managers/UpdateManager.h"
#include "game/Hints/HintController.h"
#include "game/Level/GameControlModel.h"
#include "game/Level/LevelLoader.h"
#include "game/Models/HintsModel.h"
#include "game/Models/LevelModel.h"

using Framework::Interfaces::IVibrationSystem;
using Framework::Managers::TapticVibrationSystem;
using Framework::Managers::UpdateManager;
using Framework::Managers::Event::EventManager;

void LevelPlayContext::SetupContainers() {
    auto& c = AddContainer();
    // The extensions are added ahead of the first row, so every binding is made with them in
    // place.
    c.AddExtension<engine::di::SceneBindingExtension>();
    c.AddExtension<engine::di::EventCallingExtension>();
    c.AddExtension<engine::di::CommandExtension>();
    // BindConfigs
    c.Bind<GameConfig>().FromInstance(gameConfig.get());
    // BindComponents
    c.Bind<AnimationEffectCreator>().FromInstance(animationEffectCreator);
    // BindManagers
    c.Bind<EventManager>().FromNewComponentOnNewGameObject();
    c.Bind<UpdateManager>().FromNewComponentOnNewGameObject();
    // Receivers ask for the interface, as in ContextMain, so the same classes work under either
    // root.
    c.Bind<IVibrationSystem>().To<TapticVibrationSystem>().AsSingle();
    c.Bind<LevelLoader>().FromNewComponentOnNewGameObject();
    // BindModels
    c.Bind<GameControlModel>().AsTransient();
    // Single, so receivers share one level state and one hint state. StyleModel and the switch
    // models have no row here.
    c.Bind<LevelModel>().AsSingle();
    c.Bind<HintsModel>().AsSingle();
    // BindControllers
    c.Bind<HintController>().AsSingle();
}

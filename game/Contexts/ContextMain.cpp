/*
 * Fills the container with the game's objects, one group per hook, and the controllers then get
 * what their Dependencies list from these rows. Views, the audio system, the touch effects and the
 * configuration already exist and are bound from this context's fields. The other managers, the
 * models and the controllers are named by type only and left for the container to create. A class
 * that asks for a new type needs a row for it here.
 */
#include "game/Contexts/ContextMain.h"

#include "framework/Controllers/Loader/DummyLoader.h"
#include "framework/Interfaces/IAudioSystem.h"
#include "framework/Interfaces/IVibrationSystem.h"
#include "framework/Managers/States/StateManager.h"
#include "framework/Managers/TapticVibrationSystem.h"
#include "framework/Managers/UpdateManager.h"
#include "framework/Models/SwitchModel.h"
#include "framework/Models/SwitchMotionModel.h"
#include "framework/Models/SwitchSoundModel.h"
#include "framework/Models/SwitchVibroModel.h"
#include "game/Ads/RewardedVideoButtonController.h"
#include "game/Commands/LoadLevelCommand.h"
#include "game/Configs/DeveloperMode.h"
#include "game/Controllers/GameEndController.h"
#include "game/Controllers/GameLoosePopupController.h"
#include "game/Controllers/GameProcessUIController.h"
#include "game/Controllers/GameResultController.h"
#include "game/Controllers/GameWinPopupController.h"
#include "game/Controllers/LevelCheatPanelController.h"
#include "game/Controllers/LevelMapController.h"
#include "game/Controllers/PreGameMenuController.h"
#include "game/Controllers/SettingPanelController.h"
#include "game/Controllers/MotionSwitcherController.h"
#include "game/Controllers/SoundSwitcherController.h"
#include "game/Controllers/VibroSwitcherController.h"
#include "game/Hints/HintController.h"
#include "game/Level/GameControlModel.h"
#include "game/Level/LevelSession.h"
#include "game/Controllers/CustomLevelsController.h"
#include "game/Editor/LevelEditorController.h"
#include "game/Editor/LevelFileWatcher.h"
#include "game/Level/LevelLoader.h"
#include "game/Models/HintsModel.h"
#include "game/Models/StyleModel.h"
#include "game/Models/LevelModel.h"
#include "game/Models/StarsModel.h"

using Framework::Controllers::Loader::DummyLoader;
using Framework::Interfaces::IAudioSystem;
using Framework::Interfaces::ISceneLoader;
using Framework::Interfaces::IVibrationSystem;
using Framework::Managers::TapticVibrationSystem;
using Framework::Managers::UpdateManager;
using Framework::Managers::States::StateManager;
using Framework::Models::SwitchModel;
using Framework::Models::SwitchSoundModel;
using Framework::Models::SwitchVibroModel;
using Framework::Views::LoaderView;

// The container gets the bare pointer, while the context's shared_ptr keeps holding the asset.
// That field has to stay set as long as anything uses the config.
void ContextMain::BindConfigs() { container().Bind<GameConfig>().FromInstance(gameConfig.get()); }

void ContextMain::BindComponents() { container().Bind<AnimationEffectCreator>().FromInstance(animationEffectCreator); }

// Each view is bound under its own class, and that is how a controller finds it: GameEndController
// lists a GameEndView field and gets the one set here. A new screen needs its field and Fields
// entry in the header, a row here and a controller row in BindControllers.
void ContextMain::BindView() {
    auto& c = container();
    c.Bind<LoaderView>().FromInstance(loaderView);
    c.Bind<GameWinPopupView>().FromInstance(gameWinPopupView);
    c.Bind<GameLoosePopupView>().FromInstance(gameLoosePopupView);
    c.Bind<SettingPanelView>().FromInstance(settingPanelView);
    c.Bind<PreGameMenuView>().FromInstance(preGameMenuView);
    c.Bind<LevelMapView>().FromInstance(levelMapView);
    c.Bind<CustomLevelsView>().FromInstance(customLevelsView);
    c.Bind<GameProcessView>().FromInstance(gameProcessPopupView);
    c.Bind<GameEndView>().FromInstance(gameEndView);
    // The panel's controller is bound under the same flag in BindControllers. The flag has to be
    // settled before the hooks run, or one of the pair could be bound without the other.
    if (DeveloperMode::enabled) c.Bind<LevelCheatPanelView>().FromInstance(levelCheatPanelView);
}

void ContextMain::BindManagers() {
    auto& c = container();
    c.Bind<UpdateManager>().FromNewComponentOnNewGameObject();
    // Users ask for the interface and To names the class behind it, so another scene loader can be
    // put in by changing this row and not its users. The vibration row below works the same way.
    c.Bind<ISceneLoader>().To<DummyLoader>().FromNewComponentOnNewGameObject();
    c.Bind<IVibrationSystem>().To<TapticVibrationSystem>().AsSingle();
    c.Bind<IAudioSystem>().FromInstance(audioSystem);
    c.Bind<LevelLoader>().FromNewComponentOnNewGameObject();
    c.Bind<StateManager>().FromNewComponentOnNewGameObject();
}

void ContextMain::BindModels() {
    auto& c = container();
    // Transient, unlike the other models: CustomLevelsController and GameProcessUIController each
    // get a GameControlModel of their own. State they must share belongs in a single such as
    // LevelSession or LevelModel.
    c.Bind<GameControlModel>().AsTransient();
    c.Bind<LevelModel>().AsSingle();
    c.Bind<LevelSession>().AsSingle();
    c.Bind<StyleModel>().AsSingle();
    c.Bind<HintsModel>().AsSingle();
    c.Bind<StarsModel>().AsSingle();
    // These three rows share the type SwitchModel, so only the id tells them apart. The ids are
    // plain strings that the compiler cannot match up, so renaming one means changing each place
    // that asks for it.
    c.Bind<SwitchModel>().WithId("soundSwitcherModel").To<SwitchSoundModel>().AsSingle();
    c.Bind<SwitchModel>().WithId("vibroSwitcherModel").To<SwitchVibroModel>().AsSingle();
    c.Bind<SwitchModel>().WithId("motionSwitcherModel").To<Framework::Models::SwitchMotionModel>().AsSingle();
}

void ContextMain::BindControllers() {
    auto& c = container();
    c.Bind<GameWinPopupController>().AsSingle();
    // Transient so that each user has its own set of video flags. GameProcessUIController clears
    // them once it has paid a reward, and on a shared controller that would wipe another user's
    // state too.
    c.Bind<RewardedVideoButtonController>().AsTransient();
    c.Bind<SoundSwitcherController>().AsSingle();
    c.Bind<VibroSwitcherController>().AsSingle();
    c.Bind<MotionSwitcherController>().AsSingle();
    c.Bind<GameLoosePopupController>().AsSingle();
    c.Bind<SettingPanelController>().AsSingle();
    c.Bind<PreGameMenuController>().AsSingle();
    c.Bind<LevelMapController>().AsSingle();
    c.Bind<LevelFileWatcher>().AsSingle();
    c.Bind<CustomLevelsController>().AsSingle();
    c.Bind<LevelEditorController>().AsSingle();
    c.Bind<HintController>().AsSingle();
    c.Bind<GameProcessUIController>().AsSingle();
    c.Bind<GameResultController>().AsSingle();
    c.Bind<GameEndController>().AsSingle();
    if (DeveloperMode::enabled) c.Bind<LevelCheatPanelController>().AsSingle();
}

// Lets a caller dispatch ILoadLevelCommand with a level number, as the win popup does, without
// knowing the class that carries it out.
void ContextMain::BindCommands() { commandDispatcher().Register<ILoadLevelCommand, LoadLevelCommand>(); }

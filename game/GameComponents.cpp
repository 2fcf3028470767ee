/*
 * Ties each component class of the game to a text name in the engine's component registry. One
 * call registers the framework's components and then the game's own, and a static flag turns later
 * calls into no-ops. Each name is spelt exactly like its class. The classes are template
 * arguments, so the header of each one registered is included here. HeadlessGame makes this call
 * before it loads its main scene.
 */
#include "game/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "game/Ads/AdNotice.h"
#include "game/Ads/AdsButton.h"
#include "game/Ads/AdsController.h"
#include "game/Ads/RewardedVideoButtonView.h"
#include "game/Common/StyleSwitcher.h"
#include "game/Common/TEMP_StyleChanger.h"
#include "game/Level/LevelCamera.h"
#include "game/Level/LevelFrame.h"
#include "game/TMP_Tuthand.h"
#include "game/Effects/CountdownRing.h"
#include "game/Effects/EffectAnimation.h"
#include "game/Effects/EventEffects.h"
#include "game/Effects/PopupMotion.h"
#include "game/Hints/HintView.h"
#include "game/Level/Finish.h"
#include "game/Level/Hero.h"
#include "game/Level/LevelLoader.h"
#include "game/Level/WinCheck.h"
#include "game/Effects/AnimationEffect.h"
#include "game/Touch/AnimationEffectCreator.h"
#include "game/Touch/Explosion3D.h"
#include "game/Touch/TouchReaction.h"
#include "game/Contexts/ContextMain.h"
#include "game/Views/CustomLevelsView.h"
#include "game/Feedback/KeyboardShortcuts.h"
#include "game/Feedback/SoundEffects.h"
#include "game/Common/Starter.h"
#include "game/Views/StarRatingView.h"
#include "game/Views/ButtonSwitcherView.h"
#include "game/Views/GameEndView.h"
#include "game/Views/LanguageSwitcherView.h"
#include "game/Views/GameLoosePopupView.h"
#include "game/Views/GameProcessView.h"
#include "game/Views/GameWinPopupView.h"
#include "game/Views/LevelCheatPanelView.h"
#include "game/Views/LevelMapItem.h"
#include "game/Views/LevelMapView.h"
#include "game/Views/PreGameMenuView.h"
#include "game/Views/SettingPanelView.h"

void RegisterGameComponents() {
    // One flag for the whole process, not one per engine: a second HeadlessGame in the same
    // process returns here and uses what the first call registered. It is a plain bool without a
    // lock, so calls are expected from one thread at a time.
    static bool done = false;
    if (done) return;
    // Set before the work begins, so a call that came back in during registration would return at
    // once.
    done = true;
    // Included here so that callers need only the one call for both sets.
    Framework::RegisterComponents();
    // The string is separate from the type, and the compiler does not compare them. Renaming a
    // class leaves its string as it was, so the two have to be kept in step by hand, along with
    // whatever refers to the class by that string.
    engine::ComponentRegistry::Register<StyleSwitcher>("StyleSwitcher");
    engine::ComponentRegistry::Register<TEMP_StyleChanger>("TEMP_StyleChanger");
    engine::ComponentRegistry::Register<LevelCamera>("LevelCamera");
    engine::ComponentRegistry::Register<LevelFrame>("LevelFrame");
    engine::ComponentRegistry::Register<TMP_Tuthand>("TMP_Tuthand");
    using engine::ComponentRegistry;
    ComponentRegistry::Register<StarRatingView>("StarRatingView");
    ComponentRegistry::Register<LevelLoader>("LevelLoader");
    ComponentRegistry::Register<Hero>("Hero");
    ComponentRegistry::Register<Finish>("Finish");
    ComponentRegistry::Register<WinCheck>("WinCheck");
    ComponentRegistry::Register<TouchReaction>("TouchReaction");
    ComponentRegistry::Register<AnimationEffectCreator>("AnimationEffectCreator");
    ComponentRegistry::Register<AnimationEffect>("AnimationEffect");
    ComponentRegistry::Register<Explosion3D>("Explosion3D");
    ComponentRegistry::Register<EffectAnimation>("EffectAnimation");
    ComponentRegistry::Register<CountdownRing>("CountdownRing");
    // The ButtonSpring that this component starts has no line in the list: it is an engine module,
    // fetched by type through Engine::Module, not a component registered by name.
    ComponentRegistry::Register<EventEffects>("EventEffects");
    ComponentRegistry::Register<PopupMotion>("PopupMotion");
    ComponentRegistry::Register<HintView>("HintView");
    engine::ComponentRegistry::Register<ContextMain>("ContextMain");
    ComponentRegistry::Register<SoundEffects>("SoundEffects");
    ComponentRegistry::Register<KeyboardShortcuts>("KeyboardShortcuts");
    ComponentRegistry::Register<Starter>("Starter");
    ComponentRegistry::Register<PreGameMenuView>("PreGameMenuView");
    ComponentRegistry::Register<LevelMapView>("LevelMapView");
    ComponentRegistry::Register<CustomLevelsView>("CustomLevelsView");
    ComponentRegistry::Register<LevelMapItem>("LevelMapItem");
    ComponentRegistry::Register<GameProcessView>("GameProcessView");
    ComponentRegistry::Register<GameWinPopupView>("GameWinPopupView");
    ComponentRegistry::Register<GameEndView>("GameEndView");
    // The spelling is part of the registered name. Changing it in the string alone registers the
    // class under a different name.
    ComponentRegistry::Register<GameLoosePopupView>("GameLoosePopupView");
    ComponentRegistry::Register<SettingPanelView>("SettingPanelView");
    ComponentRegistry::Register<ButtonSwitcherView>("ButtonSwitcherView");
    ComponentRegistry::Register<LanguageSwitcherView>("LanguageSwitcherView");
    ComponentRegistry::Register<LevelCheatPanelView>("LevelCheatPanelView");
    ComponentRegistry::Register<AdsController>("AdsController");
    ComponentRegistry::Register<AdsButton>("AdsButton");
    ComponentRegistry::Register<AdNotice>("AdNotice");
    ComponentRegistry::Register<RewardedVideoButtonView>("RewardedVideoButtonView");
}

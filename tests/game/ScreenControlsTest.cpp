// The screens' controls: shared controllers, the developer panel, the level-start command,
// what opens a popup, rewarded videos, and every control on the screen at every shape.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/di/CommandDispatcher.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/FindObjects.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextMesh.h"
#include "framework/Common/SpriteChooser.h"
#include "framework/Components/FlagPulse.h"
#include "framework/Managers/AudioSystem.h"
#include "game/Components/GlobalVars.h"
#include "game/Level/LevelSession.h"
#include "game/Models/StyleModel.h"
#include "game/Ads/AdsController.h"
#include "game/Commands/LoadLevelCommand.h"
#include "game/Configs/DeveloperMode.h"
#include "game/Controllers/GameResultController.h"
#include "game/Controllers/GameProcessUIController.h"
#include "game/Controllers/LevelCheatPanelController.h"
#include "game/Controllers/LevelMapController.h"
#include "game/Controllers/PreGameMenuController.h"
#include "game/Controllers/SoundSwitcherController.h"
#include "game/Controllers/VibroSwitcherController.h"
#include "framework/Components/SmoothRotation.h"
#include "framework/Managers/UpdateManager.h"
#include "framework/Models/SwitchModel.h"
#include "game/Editor/LevelFileWatcher.h"
#include "game/Hints/HintController.h"
#include "game/Level/WinCheck.h"
#include "game/Models/HintsModel.h"
#include "game/Models/LevelModel.h"
#include "game/Models/StarsModel.h"
#include "game/Views/LevelMapItem.h"
#include "game/Views/LevelMapView.h"
#include "tests/game/ScreenWalk.h"
#include "tests/game/ScreensFixture.h"
#include "tests/support/ShippedLevels.h"

namespace {

TEST_F(ScreensTest, TheScreensControllersAreSharedAndEachSwitchHasItsOwnModel) {
    ContextMain& r = Start();
    using Framework::Models::SwitchModel;
    EXPECT_EQ(r.Resolve<SoundSwitcherController>()->SwitchModel, r.Resolve<SwitchModel>("soundSwitcherModel"));
    EXPECT_EQ(r.Resolve<VibroSwitcherController>()->SwitchModel, r.Resolve<SwitchModel>("vibroSwitcherModel"));
    EXPECT_EQ(r.Resolve<PreGameMenuController>()->LevelMapController, r.Resolve<LevelMapController>());
    EXPECT_EQ(r.Resolve<GameProcessUIController>()->PreGameMenuController, r.Resolve<PreGameMenuController>());
    // The bar has a rewarded-video button controller of its own.
    EXPECT_NE(r.Resolve<GameProcessUIController>()->rewardedVideoButtonController, nullptr);
    // Back runs its handler once: the map is hidden and the menu shown, not the other way round.
    Click("Play");
    Click("Back");
    EXPECT_EQ(Screens(), "menu");
}

TEST_F(ScreensTest, WithoutDeveloperModeThereIsNoCheatPanel) {
    Start();
    StartLevel(1);
    EXPECT_FALSE(root->levelCheatPanelView->gameObject().activeInHierarchy());
    EXPECT_THROW(root->Resolve<LevelCheatPanelController>(), engine::Error);
}

TEST_F(ScreensTest, TheDeveloperCheatPanelJumpsWithinTheLevels) {
    DeveloperMode::enabled = true;
    const int last = ShippedLevels();
    settings.store().SetInt("maxOpenedLevel", last);
    Start();
    StartLevel(last - 1);
    ASSERT_TRUE(root->levelCheatPanelView->gameObject().activeInHierarchy());
    Click("CheatNext");
    EXPECT_EQ(LevelName(), "Level" + std::to_string(last));
    EXPECT_EQ(Caption(), "LEVEL " + std::to_string(last));
    Click("CheatNext");  // nothing after the last level
    EXPECT_EQ(LevelName(), "Level" + std::to_string(last));
    EXPECT_EQ(Levels().LastLevelCompleted(), 0);
    EXPECT_NE(TextOf("Canvas/GameProcess/CheatPanel/Message"), "");
    auto type = [&](const std::string& t) {
        TapWidget("Canvas/GameProcess/CheatPanel/CheatLevel");
        engine::InputFeed::Type("\b\b\b\b" + t);
        Frames(1);
        EXPECT_EQ(TextOf("Canvas/GameProcess/CheatPanel/CheatLevel/Text"), t);
        Click("CheatGo");
    };
    struct Case {
        const char* typed;
        const char* level;  // none: stays where it was, with a message
    };
    const std::string beyond = std::to_string(last + 1);
    const Case cases[] = {{"5", "Level5"}, {"abc", nullptr}, {"0", nullptr},   {beyond.c_str(), nullptr},
                          {"-3", nullptr}, {"", nullptr},    {"12", "Level12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string before = LevelName();
        type(c.typed);
        if (c.level) {
            EXPECT_EQ(LevelName(), c.level);
            EXPECT_EQ(TextOf("Canvas/GameProcess/CheatPanel/Message"), "");
        } else {
            EXPECT_EQ(LevelName(), before);
            EXPECT_NE(TextOf("Canvas/GameProcess/CheatPanel/Message"), "");
        }
    }
    Click("CheatPrev");
    EXPECT_EQ(LevelName(), "Level11");
    EXPECT_EQ(Levels().CurrentLevel(), 11);
}

// Every request to play a level goes through the command: up to MaxLevel it starts the level
// under the bar, past it the ending shows, and its button opens the map with the menu behind
// the map's back button.
TEST_F(ScreensTest, TheLevelStartCommandStartsALevelOrFinishesTheGame) {
    const int last = ShippedLevels();
    const struct {
        int request, lastBefore;
        const char* screens;
        int current, lastAfter;
    } cases[] = {
        {1, 0, "level", 1, 0},         {last, 0, "level", last, 0},   {7, 1, "level", 7, 0},
        {last + 1, 0, "ending", 5, 1}, {last + 1, 1, "ending", 5, 1}, {last + 10, 0, "ending", 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        settings.store().SetInt("currentLevel", 5);
        settings.store().SetInt("lastLevelCompleted", c.lastBefore);
        engine::Engine run{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
        main = &engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
        root = Framework::Utility::SceneSearch::FindObjectOfType<ContextMain>();
        run.RunFrames(1);
        StartLevel(5);
        const std::string before = LevelName();
        root->Resolve<engine::di::CommandDispatcher>()->Dispatch<LoadLevelCommand>(std::int32_t{c.request});
        Frames(2);
        EXPECT_EQ(Screens(), c.screens);
        EXPECT_EQ(Levels().CurrentLevel(), c.current);
        EXPECT_EQ(Levels().LastLevelCompleted(), c.lastAfter);
        if (std::string(c.screens) == "level") {
            EXPECT_EQ(LevelName(), "Level" + std::to_string(c.request));
            EXPECT_EQ(Caption(), "LEVEL " + std::to_string(c.request));
        } else {
            EXPECT_EQ(LevelName(), before);  // the finished level stays behind the ending and the map
            Click("Map");
            EXPECT_EQ(Screens(), "map");
            Click("Back");
            EXPECT_EQ(Screens(), "menu");
        }
        // Anything but one 32-bit number does not compile, so nothing can change the level.
        using engine::di::CommandDispatcher;
        static_assert(CommandDispatcher::kAccepts<LoadLevelCommand, std::int32_t>);
        static_assert(!CommandDispatcher::kAccepts<LoadLevelCommand>);
        static_assert(!CommandDispatcher::kAccepts<LoadLevelCommand, std::string>);
        static_assert(!CommandDispatcher::kAccepts<ILoadLevelCommand, std::string>);
        EXPECT_EQ(Levels().CurrentLevel(), c.current);
    }
}

// Only a win and a loss reach the result flow; other events show nothing.
TEST_F(ScreensTest, OnlyAWinOrALossOpensAPopup) {
    Start();
    StartLevel(1);
    auto* session = root->Resolve<LevelSession>();
    root->Resolve<StyleModel>()->SetCurrentStyle(0);  // STYLE_CHANGED
    Frames(1);
    EXPECT_EQ(Screens(), "level");
    const size_t buzz = haptics->entries.size();
    session->Lose();
    EXPECT_EQ(Screens(), "level lose");
    EXPECT_EQ(haptics->entries.size(), buzz + 1);  // one medium vibration
    EXPECT_EQ(root->Resolve<GameResultController>()->winCounter, 0);
}

// The bar's Reward button shows a rewarded video whose reward is two hints and a hint at once;
// the skip-level button's reward starts the next level.
TEST_F(ScreensTest, WatchedVideosGiveHintsOrSkipTheLevel) {
    Start();
    for (int i = 0; i < 20 * 60 && !(AdsController::Instance && AdsController::Instance->IsRewardedReady()); ++i) Frames(1);
    ASSERT_TRUE(AdsController::Instance->IsRewardedReady());
    StartLevel(1);
    EXPECT_EQ(TextOf("Canvas/GameProcess/Hints/Count/Text"), "2");
    engine::Ref<engine::SceneObject> before(Level());
    Click("Reward");
    auto watch = [&] {
        for (int i = 0; i < 60 * 60 && !FindButtonQuiet("Close"); ++i) Frames(1);
        // The close button takes clicks once the video's countdown has run out.
        for (int i = 0; i < 60 * 60; ++i) {
            engine::Button* close = FindButtonQuiet("Close");
            if (close && close->interactable) break;
            Frames(1);
        }
        Click("Close");
        Frames(2);
    };
    watch();
    EXPECT_EQ(root->Resolve<HintsModel>()->CurrentHints(), 3);  // two more, one spent at once
    EXPECT_TRUE(root->Resolve<HintController>()->hintIsActive);
    EXPECT_FALSE(before.alive());  // started again: a new life
    EXPECT_EQ(LevelName(), "Level1");
    // The next video loads after the first has closed; the button stays shown meanwhile.
    for (int i = 0; i < 20 * 60 && !AdsController::Instance->IsRewardedReady(); ++i) Frames(1);
    ASSERT_NE(FindButtonQuiet("Skip"), nullptr);
    Click("Skip");
    watch();
    EXPECT_EQ(LevelName(), "Level2");
    EXPECT_EQ(Caption(), "LEVEL 2");
    EXPECT_EQ(Levels().CurrentLevel(), 2);
}

// Every control of every screen lies on the screen, from 9:21 to 4:3 and in landscape.
TEST_F(ScreensTest, EveryControlStaysOnTheScreenAtEveryShape) {
    const struct {
        int w, h;
    } screens[] = {{1080, 2520}, {1080, 1920}, {1440, 1920}, {1536, 2048}, {1920, 1080}, {2560, 1440}, {1440, 1080}, {720, 1280}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h));
        DeveloperMode::enabled = true;
        engine::Engine run{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR, .screenWidth = sc.w, .screenHeight = sc.h}};
        main = &engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
        root = Framework::Utility::SceneSearch::FindObjectOfType<ContextMain>();
        run.RunFrames(1);
        auto check = [&](const char* screen) {
            SCOPED_TRACE(screen);
            std::vector<engine::Button*> buttons;
            for (const auto& r : main->roots())
                for (engine::Button* b : r->GetComponentsInChildren<engine::Button>())
                    if (b->isActiveAndEnabled()) buttons.push_back(b);
            ASSERT_FALSE(buttons.empty());
            for (engine::Button* b : buttons) {
                // A panel slid off the screen is not shown.
                if (auto* sc = b->gameObject().GetComponentInParent<engine::UiScreen>(); sc && !sc->shown()) continue;
                const engine::UiRect r = b->GetComponent<engine::RectTransform>()->ScreenRect();
                // A map item scrolled out of the view is clipped, not shown.
                if (auto* mask = b->gameObject().GetComponentInParent<engine::RectMask2D>()) {
                    const engine::UiRect m = mask->ClipRect();
                    if (r.min.y > m.max().y || r.max().y < m.min.y) continue;
                }
                EXPECT_GE(r.min.x, 0) << b->gameObject().Path();
                EXPECT_GE(r.min.y, 0) << b->gameObject().Path();
                EXPECT_LE(r.max().x, static_cast<float>(sc.w)) << b->gameObject().Path();
                EXPECT_LE(r.max().y, static_cast<float>(sc.h)) << b->gameObject().Path();
                // A thumb can hit it: at least 40 px wide and high on the smallest screen.
                EXPECT_GE(std::min(r.width(), r.height()), 40.0f) << b->gameObject().Path();
            }
        };
        check("menu");
        Click("Settings");
        Seconds(1);
        check("settings");
        Click("Settings");
        Seconds(1);
        StartLevel(1);
        Frames(2);
        check("level");
        root->Resolve<LevelSession>()->Win();
        EXPECT_EQ(Screens(), "level win");
        check("win");
        Click("Next");
        LoseLevel();
        check("lose");
        Click("Retry");
        Click("Menu");
        Click("Play");
        Frames(2);
        check("map");
        // The advert's overlay can be closed and its banner leaves the screen to the game.
        engine::SceneObject& overlay = engine::Instantiate(engine::Resources::Load<engine::Template>("Ads/RewardedOverlay"));
        const engine::UiRect close = overlay.FindChild("Close")->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GE(close.min.y, 0);
        EXPECT_LE(close.max().y, static_cast<float>(sc.h));
        EXPECT_LE(close.max().x, static_cast<float>(sc.w));
        engine::SceneObject& banner = engine::Instantiate(engine::Resources::Load<engine::Template>("Ads/Banner"));
        const engine::UiRect strip = banner.FindChild("Strip")->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_LE(strip.height(), 0.1f * static_cast<float>(sc.h));
    }
}

// A switch's press is answered while it is made, not by a controller's tick in the frame after;
// with every screen loaded, no controller ticks: the update manager carries only what must look
// at every frame.
TEST_F(ScreensTest, PressesAreAnsweredAtOnceAndNoControllerIsTicked) {
    DeveloperMode::enabled = true;
    settings.store().SetInt("maxOpenedLevel", 5);
    Start();
    auto& events = engine::EventSystem::current();
    Click("Settings");
    Seconds(1);
    ASSERT_EQ(GlobalVars::Sound, 1);
    ASSERT_TRUE(events.ClickButton("Sound"));
    EXPECT_EQ(GlobalVars::Sound, 0) << "the switch reached its model within the press";
    ASSERT_TRUE(events.ClickButton("Sound"));
    EXPECT_EQ(GlobalVars::Sound, 1);
    Click("Settings");
    Seconds(1);
    StartLevel(3);  // the in-game bar and the cheat panel loaded
    auto* updates = root->Resolve<Framework::Managers::UpdateManager>();
    for (Framework::Interfaces::ITick* t : updates->ticks)
        EXPECT_TRUE(dynamic_cast<LevelFileWatcher*>(t) || dynamic_cast<Framework::Components::SmoothRotation*>(t));
    EXPECT_TRUE(updates->ticksFixes.empty());
    EXPECT_TRUE(updates->ticksLate.empty());
    EXPECT_TRUE(updates->tickSecs.empty());
}

// The rating is the level session's: with nothing else hearing the win, it is still rated and
// its best stored, before anyone is told.
TEST_F(ScreensTest, TheLevelSessionRatesAndStoresAWinBeforeItTells) {
    settings.store().SetInt("maxOpenedLevel", 2);
    Start();
    StartLevel(2);
    root->Resolve<GameResultController>()->Dispose();  // no popup, no one else rating
    auto* session = root->Resolve<LevelSession>();
    auto* stars = root->Resolve<StarsModel>();
    int heard = -1;
    const int id = session->won.Connect([&] { heard = stars->LastRating().level; });
    ASSERT_TRUE(session->Win());
    session->won.Disconnect(id);
    EXPECT_EQ(heard, 2) << "rated before it was heard";
    EXPECT_EQ(stars->LastRating().parTaps, 1);
    EXPECT_EQ(stars->LastRating().stars, 3);  // no tap over par, no hint
    EXPECT_EQ(settings.store().GetInt(StarsModel::Key(2), 0), 3);
}

}  // namespace

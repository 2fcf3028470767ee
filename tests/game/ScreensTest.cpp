// The whole game loop through the real main scene, pressed by button name like a player.
#include <any>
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
#include "framework/Models/SwitchModel.h"
#include "game/Hints/HintController.h"
#include "game/Level/WinCheck.h"
#include "game/Models/HintsModel.h"
#include "game/Models/LevelModel.h"
#include "game/Views/LevelMapItem.h"
#include "game/Views/LevelMapView.h"
#include "tests/game/ScreenWalk.h"
#include "tests/game/ScreensFixture.h"
#include "tests/support/ShippedLevels.h"

namespace {

TEST_F(ScreensTest, MenuMapLevelOneWinNextLevelTwo) {
    Start();
    EXPECT_EQ(Screens(), "menu");
    EXPECT_EQ(Level(), nullptr);  // no level until one is chosen
    StartLevel(1);
    EXPECT_EQ(LevelName(), "Level1");
    EXPECT_EQ(Caption(), "LEVEL 1");
    // Counted after the level has started, so that vibrations from the walk through the menus do
    // not pass for the win's.
    const int vibrations = static_cast<int>(haptics->entries.size());
    WinLevel();
    EXPECT_EQ(Screens(), "level win");  // the bar stays under the popup
    EXPECT_GT(static_cast<int>(haptics->entries.size()), vibrations);
    EXPECT_EQ(root->Resolve<GameResultController>()->winCounter, 1);
    Click("Next");
    EXPECT_EQ(Screens(), "level");
    EXPECT_EQ(LevelName(), "Level2");
    EXPECT_EQ(Caption(), "LEVEL 2");
    EXPECT_EQ(Levels().CurrentLevel(), 2);
    EXPECT_EQ(Levels().MaxOpenedLevel(), 2);
    // The model was checked above; reopening first makes the next two lines check what was really
    // stored.
    settings.Reopen();
    EXPECT_EQ(settings.store().GetInt("currentLevel"), 2);
    EXPECT_EQ(settings.store().GetInt("maxOpenedLevel"), 2);
}

TEST_F(ScreensTest, ALossShowsTheLosePopupWhoseButtonPlaysTheSameLevelAgain) {
    settings.store().SetInt("maxOpenedLevel", 3);
    Start();
    StartLevel(3);
    engine::Ref<engine::SceneObject> first(Level());
    LoseLevel();
    EXPECT_EQ(Screens(), "level lose");
    EXPECT_FALSE(root->Resolve<HintController>()->hintIsActive);
    Click("Retry");
    EXPECT_EQ(Screens(), "level");
    EXPECT_FALSE(first.alive());  // started again: a new life
    EXPECT_EQ(LevelName(), "Level3");
    EXPECT_FALSE(root->Resolve<LevelSession>()->decided());
    EXPECT_EQ(Caption(), "LEVEL 3");
}

TEST_F(ScreensTest, TheBarsMenuButtonLeavesTheLevelBehindTheMenuAndPlayGoesBackToTheMap) {
    Start();
    StartLevel(1);
    engine::Ref<engine::SceneObject> level(Level());
    Click("Menu");
    EXPECT_EQ(Screens(), "menu");
    EXPECT_EQ(Level(), level.get());  // still in the scene behind the menu
    Click("Play");
    EXPECT_EQ(Screens(), "map");
    Click("Back");
    EXPECT_EQ(Screens(), "menu");
    Click("Play");
    Click("Level 1");
    EXPECT_EQ(Screens(), "level");
    EXPECT_FALSE(level.alive());  // started again
}

// Over a level left behind it, the menu shows only controls that can be pressed (each takes a
// press at its middle) and its backdrop covers the whole screen, opaque: nothing of the level
// shows through, and the style steps of the in-game bar are gone with the bar.
TEST_F(ScreensTest, TheMenuOverALevelShowsOnlyControlsThatCanBePressedAndHidesTheLevel) {
    Start();
    StartLevel(1);
    Click("Menu");
    ASSERT_TRUE(engine::UiScreen::IsShown("menu")) << Screens();
    const std::vector<engine::Button*> shown = engine::FindObjectsOfType<engine::Button>();
    EXPECT_FALSE(shown.empty());
    for (const engine::Button* b : shown) {
        const engine::UiRect r = b->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Graphic* hit = engine::EventSystem::current().Raycast(r.center());
        bool own = false;
        for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t && !own; t = t->parent())
            own = &t->gameObject() == &b->gameObject();
        EXPECT_TRUE(own) << b->gameObject().Path() << " is shown but a press at its middle reaches "
                         << (hit ? hit->gameObject().Path() : std::string("nothing"));
    }
    const engine::SceneObject* backdrop = At("Canvas/Menu/Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FLOAT_EQ(backdrop->GetComponent<engine::Image>()->color.a, 1.f);
    const engine::UiRect screen = backdrop->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_LE(screen.min.x, 0);
    EXPECT_LE(screen.min.y, 0);
    EXPECT_GE(screen.max().x, 1080);
    EXPECT_GE(screen.max().y, 1920);
}

TEST_F(ScreensTest, PastTheLastLevelTheEndingLeadsToTheMapWithEveryLevelPassed) {
    const int last = ShippedLevels();
    settings.store().SetInt("maxOpenedLevel", last);
    settings.store().SetInt("currentLevel", last);
    Start();
    ASSERT_EQ(Levels().MaxLevel(), last);
    StartLevel(last);
    WinLevel();
    Click("Next");
    // The ending celebrates (with a vibration), its button opens the map.
    EXPECT_EQ(Screens(), "ending");
    EXPECT_EQ(Levels().LastLevelCompleted(), 1);
    Frames(2);
    EXPECT_EQ(Screens(), "ending");
    Click("Map");
    EXPECT_EQ(Screens(), "map");
    Frames(2);
    {
        // The map opens scrolled to the highest opened level.
        auto* view = At("Canvas/LevelMap/Scroll")->GetComponent<engine::RectTransform>();
        engine::Button* highest = FindButton("Level " + std::to_string(last));
        ASSERT_NE(highest, nullptr);
        const engine::UiRect v = view->ScreenRect();
        const glm::vec2 c = Centre(*highest);
        EXPECT_TRUE(c.y > v.min.y && c.y < v.max().y) << c.y << " outside " << v.min.y << "…" << v.max().y;
    }
    EXPECT_EQ(Levels().LastLevelCompleted(), 1);
    EXPECT_EQ(Levels().CurrentLevel(), last);
    Frames(2);
    auto& items = root->levelMapView->levelMapItems;
    ASSERT_EQ(items.size(), static_cast<size_t>(last));
    for (auto& item : items) {
        EXPECT_TRUE(item->levelCompletedIndi->activeSelf()) << item->level;
        EXPECT_FALSE(item->lockMask->activeSelf()) << item->level;
    }
    Click("Back");
    EXPECT_EQ(Screens(), "menu");
    // Any level started again leaves the finished state.
    StartLevel(4);
    EXPECT_EQ(Levels().LastLevelCompleted(), 0);
    settings.Reopen();
    EXPECT_EQ(settings.store().GetInt("lastLevelCompleted"), 0);
    EXPECT_EQ(settings.store().GetInt("currentLevel"), 4);
    EXPECT_EQ(settings.store().GetInt("maxOpenedLevel"), last);
}

// The map's look for stored progress: L locked (lock shown, button off), D passed (check mark),
// N new (pulsing with its glow, no check), O opened without a mark.
TEST_F(ScreensTest, TheMapShowsLockedPassedAndNewLevels) {
    const struct {
        int maxLevel, maxOpened, lastCompleted;
        const char* want;
    } cases[] = {
        {10, 1, 0, "NLLLLLLLLL"},
        {10, 4, 0, "DDDNLLLLLL"},
        {10, 10, 1, "DDDDDDDDDD"},
        {10, 10, 0, "DDDDDDDDDN"},
        {10, 12, 0, "DDDDDDDDDN"},  // more opened than the game now has: all open, the store keeps 12
        {12, 7, 0, "DDDDDDNLLLLL"},
        {0, 1, 0, ""},
        {60, 55, 0, "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDNLLLLL"},  // more rows than the view holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        settings.store().SetInt("maxOpenedLevel", c.maxOpened);
        settings.store().SetInt("currentLevel", 1);
        settings.store().SetInt("lastLevelCompleted", c.lastCompleted);
        engine::Engine run{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
        // The game's number of levels as the progress is read at start.
        engine::Resources::Load<GameConfig>("Configs/GameConfig")->maxLevel = c.maxLevel;
        engine::Scene& s = engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
        main = &s;
        root = Framework::Utility::SceneSearch::FindObjectOfType<ContextMain>();
        ASSERT_EQ(root->gameConfig->maxLevel, c.maxLevel);
        run.RunFrames(1);
        Click("Play");
        Frames(3);
        const auto& items = root->levelMapView->levelMapItems;
        std::string got;
        for (size_t i = 0; i < items.size(); ++i) {
            LevelMapItem& item = *items[i];
            EXPECT_EQ(item.level, static_cast<int>(i) + 1);
            EXPECT_EQ(item.gameObject().name(), "Level " + std::to_string(i + 1));
            EXPECT_EQ(item.GetComponent<engine::Image>()->sprite, item.spriteChooser->sprites[i % 5]);  // sprites 0…4, then again
            const bool locked = item.lockMask->activeSelf();
            EXPECT_EQ(locked, !item.chooseLevelBtn->enabled());
            const bool done = item.levelCompletedIndi->activeSelf();
            auto* pulse = item.GetComponent<Framework::Components::FlagPulse>();
            const bool pulsing = pulse->pulsing() && pulse->glow->activeSelf();
            got += locked ? (done || pulsing ? '?' : 'L') : pulsing ? (done ? '?' : 'N') : done ? 'D' : 'O';
        }
        EXPECT_EQ(got, c.want);
        if (const size_t n = got.find('N'); n != std::string::npos) {
            // The map opens scrolled so that the new level is in view.
            const engine::UiRect v = At("Canvas/LevelMap/Scroll")->GetComponent<engine::RectTransform>()->ScreenRect();
            const glm::vec2 at = items[n]->GetComponent<engine::RectTransform>()->ScreenRect().center();
            EXPECT_TRUE(at.y > v.min.y && at.y < v.max().y) << at.y << " outside " << v.min.y << "…" << v.max().y;
        }
        if (c.maxOpened == 12) { EXPECT_EQ(settings.store().GetInt("maxOpenedLevel"), 12); }
        if (!items.empty() && got.back() == 'L') {
            // A locked item takes no click.
            TapAt("Level " + std::to_string(items.size()));
            EXPECT_EQ(Screens(), "map");
        }
        root->gameConfig->maxLevel = ShippedLevels();
    }
}

// A player who taps a level the moment the map shows (every level open, the newest far down)
// gets the level tapped: the map does not jump to the newest level under the finger a frame
// later. The first opening and a later one.
TEST_F(ScreensTest, ALevelTappedAsSoonAsTheMapShowsIsTheOneThatStarts) {
    settings.store().SetInt("maxOpenedLevel", 40);
    settings.store().SetInt("currentLevel", 40);
    Start();
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened" : "first opening");
        Click("Play");
        ASSERT_EQ(Screens(), "map");
        Frames(1);  // the items come to life
        const engine::UiRect view = At("Canvas/LevelMap/Scroll")->GetComponent<engine::RectTransform>()->ScreenRect();
        int seen = 0;
        glm::vec2 at{};
        for (const auto& item : root->levelMapView->levelMapItems) {
            at = item->GetComponent<engine::RectTransform>()->ScreenRect().center();
            if (at.y > view.min.y + 50 && at.y < view.max().y - 50) {
                seen = item->level;
                break;
            }
        }
        ASSERT_GT(seen, 0) << "no level in sight";
        pointer.Press(at);
        Frames(1);
        EXPECT_EQ(Screens(), "level");
        EXPECT_EQ(root->Resolve<LevelModel>()->CurrentLevel(), seen);
        Click("Menu");
    }
}

TEST_F(ScreensTest, AReopenedMapReusesItsItemsAndOnlyTheNewLevelPulses) {
    Start();
    Click("Play");
    Frames(2);
    auto& items = root->levelMapView->levelMapItems;
    ASSERT_EQ(items.size(), static_cast<size_t>(ShippedLevels()));
    engine::SceneObject* first = &items[0]->gameObject();
    Click("Level 1");
    WinLevel();
    Click("Next");
    WinLevel();
    Click("Next");  // level 3 started: opened
    Click("Menu");
    Click("Play");
    Frames(3);
    ASSERT_EQ(items.size(), static_cast<size_t>(ShippedLevels()));
    EXPECT_EQ(&items[0]->gameObject(), first);
    EXPECT_EQ(root->levelMapView->levelMapItemContainer->gameObject().childCount(), ShippedLevels());
    for (int i = 0; i < 5; ++i) {
        auto* pulse = items[static_cast<size_t>(i)]->GetComponent<Framework::Components::FlagPulse>();
        EXPECT_EQ(pulse->pulsing(), i == 2) << "level " << i + 1;
        EXPECT_EQ(items[static_cast<size_t>(i)]->levelCompletedIndi->activeSelf(), i < 2) << "level " << i + 1;
    }
}

TEST_F(ScreensTest, TheSettingsPanelSlidesInAndItsSwitchesAreStored) {
    Start();
    EXPECT_EQ(Screens(), "menu");
    Click("Settings");
    // Lets the slide finish before the screens are compared; the same wait follows the closing
    // click.
    Seconds(1);
    EXPECT_EQ(Screens(), "menu settings");
    auto* audio = root->audioSystem.get();
    EXPECT_FALSE(audio->isMuted);
    EXPECT_EQ(GlobalVars::Sound, 1);
    EXPECT_EQ(GlobalVars::Vibration, 1);
    Click("Sound");
    EXPECT_TRUE(audio->isMuted);
    EXPECT_EQ(GlobalVars::Sound, 0);
    Click("Vibration");
    EXPECT_EQ(GlobalVars::Vibration, 0);
    // Each switch shows its off look at once.
    EXPECT_TRUE(root->settingPanelView->soundBtn->offObject->activeSelf());
    EXPECT_FALSE(root->settingPanelView->soundBtn->onObject->activeSelf());
    EXPECT_TRUE(root->settingPanelView->vibroBtn->offObject->activeSelf());
    settings.Reopen();
    // The default of -1 tells a stored 0 from a missing value: had the switch not been saved, -1
    // would come back and the check would fail.
    EXPECT_EQ(settings.store().GetInt("sound", -1), 0);
    EXPECT_EQ(settings.store().GetInt("vibro", -1), 0);
    Click("Settings");
    Seconds(1);
    EXPECT_EQ(Screens(), "menu");
    // Play hides the panel with the menu.
    Click("Play");
    EXPECT_EQ(Screens(), "map");
}

TEST_F(ScreensTest, HintsRestartWithMarkersCountDownAndShowTheAddSignAtZero) {
    // A single hint, so that one click takes the counter from 1 to 0 and brings up the add sign.
    settings.store().SetInt("currentHints", 1);
    Start();
    StartLevel(1);
    EXPECT_EQ(TextOf("Canvas/GameProcess/Hints/Count/Text"), "1");
    engine::Ref<engine::SceneObject> before(Level());
    Click("Hints");
    EXPECT_FALSE(before.alive());  // started again: a new life
    EXPECT_TRUE(root->Resolve<HintController>()->hintIsActive);
    EXPECT_EQ(TextOf("Canvas/GameProcess/Hints/Count/Text"), "0");
    EXPECT_TRUE(root->gameProcessPopupView->addHintBtn->activeSelf());
    Frames(1);
    int markers = 0;
    // GetComponentsInChildren returns hint views whether or not they are marked, so those with an
    // active hint are counted by hand.
    for (HintView* v : Level()->GetComponentsInChildren<HintView>(true)) markers += v->hintViewIsActive() ? 1 : 0;
    EXPECT_GT(markers, 0);
    // The markers carry TextMesh components; the restart test below relies on their absence to
    // recognise a level without hints.
    EXPECT_GT(static_cast<int>(Level()->GetComponentsInChildren<engine::TextMesh>(true).size()), 0);
    // No hint left: the button does nothing.
    engine::SceneObject* now = Level();
    Click("Restart");
    EXPECT_FALSE(root->Resolve<HintController>()->hintIsActive);
    // Restart has put in a new level clone, so the pointer is taken again. The next click must
    // leave this very object in place; a spent hint would have replaced it.
    now = Level();
    Click("Hints");
    EXPECT_EQ(Level(), now);
    settings.Reopen();
    EXPECT_EQ(settings.store().GetInt("currentHints"), 0);
}

TEST_F(ScreensTest, RestartDuringTheWinCountdownStopsItAndReloadsTheLevelPlain) {
    Start();
    StartLevel(1);
    Click("Hints");  // markers on, to see that the restart drops them
    WinCheck* win = engine::FindObjectOfType<WinCheck>();
    ASSERT_NE(win, nullptr);
    // Tap the hinted block and wait for the countdown to show.
    Seconds(0.5);
    // Taps just the first block in hint order, through the input feed, with the pointer held down
    // for one frame. WinLevel() cannot be used here because it waits until the level is won.
    for (HintView* v : Level()->GetComponentsInChildren<HintView>(true))
        if (v->numberOfHit == 1) {
            const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(v->transform().position());
            engine::InputFeed::PointerDown(p.x, p.y);
            Frames(1);
            engine::InputFeed::PointerUp(p.x, p.y);
        }
    // Steps one frame at a time for up to 600 frames, 10 seconds at 60 per second, to stop as soon
    // as the countdown is visible. Waiting a fixed time could run past it into the win.
    int i = 0;
    for (; i < 10 * 60 && !(win->checkStarted && win->bg->activeSelf()); ++i) Frames(1);
    ASSERT_TRUE(win->bg->activeSelf()) << "the countdown never showed";
    // Click lets at least five frames pass before it presses, so the countdown runs on for a
    // moment and is then cut off by the restart.
    Click("Restart");
    EXPECT_FALSE(win->bg->activeSelf());
    EXPECT_FALSE(root->Resolve<HintController>()->hintIsActive);
    Frames(1);
    EXPECT_TRUE(Level()->GetComponentsInChildren<engine::TextMesh>(true).empty());  // no markers
    // Long enough for a countdown that had survived the restart to show itself by opening the win
    // popup.
    Seconds(3);
    EXPECT_EQ(Screens(), "level");  // the old contact cannot win the new level
}

// After a walk the stored values come back in a fresh engine on the same store file.
TEST_F(ScreensTest, AFreshEngineOnTheSameStoreComesBackWhereTheWalkLeft) {
    {
        Start();
        Click("Settings");
        Seconds(1);
        Click("Sound");
        Click("Vibration");
        Click("Settings");
        Seconds(1);
        StartLevel(1);
        WinLevel();
        Click("Next");
        Click("Hints");
        EXPECT_EQ(Levels().CurrentLevel(), 2);
    }
    // The store is reopened and the flags reset before the second engine starts. GlobalVars is
    // static and outlives an engine, so values left from the walk could otherwise pass for
    // restored ones.
    settings.Reopen();
    ResetFlags();
    engine::Engine fresh{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
    main = &engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
    root = Framework::Utility::SceneSearch::FindObjectOfType<ContextMain>();
    fresh.RunFrames(2);
    EXPECT_EQ(Screens(), "menu");
    EXPECT_EQ(Levels().CurrentLevel(), 2);
    EXPECT_EQ(Levels().MaxOpenedLevel(), 2);
    EXPECT_EQ(Levels().LastLevelCompleted(), 0);
    // A new player has 2 hints, and the walk spent one on level 2.
    EXPECT_EQ(root->Resolve<HintsModel>()->CurrentHints(), 1);
    EXPECT_EQ(GlobalVars::Sound, 0);
    EXPECT_EQ(GlobalVars::Vibration, 0);
    EXPECT_TRUE(root->audioSystem->isMuted);
    // The switches show the stored positions.
    auto* vibro = root->settingPanelView->vibroBtn.get();
    EXPECT_FALSE(vibro->onObject->activeSelf());
    EXPECT_TRUE(vibro->offObject->activeSelf());
    auto* sound = root->settingPanelView->soundBtn.get();
    EXPECT_TRUE(sound->offObject->activeSelf());
    fresh.RunFrames(1);
    Click("Play");
    Frames(3);
    auto& items = root->levelMapView->levelMapItems;
    // Two levels are opened, so the restored map reads passed, new, locked for its first three
    // items.
    EXPECT_TRUE(items[0]->levelCompletedIndi->activeSelf());
    EXPECT_TRUE(items[1]->GetComponent<Framework::Components::FlagPulse>()->pulsing());
    EXPECT_TRUE(items[2]->lockMask->activeSelf());
}

}  // namespace

/*
 * Plays session scripts inside the test process, against the game's main scene on a headless
 * engine, and checks the exit code and the printed lines. StartLevel brings up a level, Hinted
 * reads from it which blocks to tap, and Run parses a script and plays it with a new
 * SessionRunner. The engine and scene live as long as the test, so what one Run does to the level
 * is still there for the next, while the captured output starts empty each time.
 */
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/SessionRunner.h"
#include "app/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/di/CommandDispatcher.h"
#include "engine/di/ContainerRoot.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiScreen.h"
#include "game/Commands/LoadLevelCommand.h"
#include "game/GameComponents.h"
#include "game/Hints/HintView.h"
#include "game/Level/GameControlModel.h"
#include "game/Level/LevelLoader.h"
#include "game/Models/LevelModel.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The game's own main scene on a fresh headless engine; a level is started through the game's
// control model, as a level button would.
struct SessionRun : ::testing::Test {
    // The members are built before this body runs, so the settings store and the engine are
    // already in place when the scene loads.
    SessionRun() {
        RegisterGameComponents();
        engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
        e.RunFrames(1);
        root = engine::FindObjectOfType<engine::di::ContainerRoot>();
    }
    ~SessionRun() override = default;

    // As a player starts it: the menu's play button, then the level-start command.
    void StartLevel(int n) {
        e.RunFrames(1);  // a result popup comes up in the frame after the result
        // Applies to the first level of a test; later calls find the menu closed and skip the
        // click.
        if (engine::UiScreen::IsShown("menu")) engine::EventSystem::current().ClickButton("Menu/Play");
        // After winning level 1, a call with 2 matches 1 + 1 and presses Next. Any other case
        // dispatches the command, whose argument is wrapped explicitly as a 32-bit integer because
        // std::any keeps the exact type.
        if (engine::UiScreen::IsShown("win") && root->Resolve<LevelModel>()->CurrentLevel() + 1 == n)
            engine::EventSystem::current().ClickButton("WinPopup/Next");  // the next level, as a player goes on
        else
            root->Resolve<engine::di::CommandDispatcher>()->Dispatch<LoadLevelCommand>({std::any(std::int32_t{n})});
        // ASSERT leaves only this method; the calling test carries on after the failure.
        ASSERT_FALSE(engine::UiScreen::IsShown("win")) << engine::UiScreen::ShownList();
        e.RunFrames(1);
    }
    // The names of the level's hinted blocks, in hint order.
    std::vector<std::string> Hinted() {
        std::vector<std::pair<int, std::string>> h;
        auto* loader = root->Resolve<LevelLoader>();
        for (HintView* v : loader->levelFolder->gameObject().GetComponentsInChildren<HintView>(true))
            if (v->hintViewIsActive()) h.emplace_back(v->numberOfHit, v->gameObject().name());
        // Compares the numbers alone, so blocks sharing a number keep the order they were found
        // in: (2, B), (1, C), (1, A) becomes C, A, B.
        std::stable_sort(h.begin(), h.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<std::string> out;
        for (auto& [n, name] : h) out.push_back(name);
        return out;
    }
    int Run(const std::string& text) {
        // Drops the text of the previous Run, so a test's checks see only the latest script.
        out.str("");
        err.str("");
        SessionRunner runner(host, out, err);
        // The name given here is what messages show before the line number, as in "s.txt:2:".
        const int code = runner.Run(SessionScript::Parse(text, "s.txt"));
        events = runner.events().entries.size();
        return code;
    }

    // The order of these members matters: the store and its scope come before the engine, and
    // destruction runs in reverse, so the engine is gone before the store is.
    engine::MemorySettingsStore settings;
    engine::SettingsStore::Scope scope{settings};
    engine::Engine e{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
    engine::di::ContainerRoot* root = nullptr;
    HeadlessHost host{e};
    std::ostringstream out, err;
    size_t events = 0;
};

}  // namespace

TEST_F(SessionRun, TappingTheHintedBlocksByNameWinsTheFirstLevels) {
    // All three levels run on one engine, so levels 2 and 3 start from the win popup of the level
    // before.
    for (int level : {1, 2, 3}) {
        StartLevel(level);
        std::string script = "wait 0.5\n";
        for (const std::string& name : Hinted()) script += "tap " + name + "\nwait 0.6\n";
        script += "wait until GAME_WIN within 15\nexpect stored currentLevel " + std::to_string(level) + "\n";
        EXPECT_EQ(Run(script), 0) << "level " << level << "\n" << out.str() << err.str();
        EXPECT_THAT(out.str(), HasSubstr("s.txt:2: tap "));
        EXPECT_THAT(out.str(), HasSubstr("every expectation held"));
    }
}

TEST_F(SessionRun, AFailedExpectationStopsWithExitOneTheLineAndWhatItSaw) {
    StartLevel(1);
    // The cases share one untouched level: none of the scripts manages a tap or a click, so the
    // stored level stays 1 and GAME_LOOSE is not posted.
    const struct {
        std::string script, message;
    } cases[] = {
        {"wait 0.2\nwait until GAME_LOOSE within 2",
         "s.txt:2: wait until GAME_LOOSE within 2: FAILED: GAME_LOOSE was not posted within 2 s"},
        {"expect stored currentLevel 4", "s.txt:1: expect stored currentLevel 4: FAILED: stored currentLevel is 1"},
        {"expect stored noSuchKey 1", "FAILED: \"noSuchKey\" is not stored"},
        {"tap Nothing Here", "FAILED: no active object named \"Nothing Here\" in the level or the scene"},
        {"click Nowhere", "FAILED: no button named \"Nowhere\""},
        {"tap 5000 10", "FAILED: the point (5000, 10) is outside the screen of 1080x1920"},
        {"expect text Nowhere \"x\"", "FAILED: no active label named \"Nowhere\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_THAT(err.str(), HasSubstr(c.message)) << c.script;
    }
    // Nothing after the failing line runs.
    EXPECT_EQ(Run("expect stored currentLevel 9\nquit"), 1);
    EXPECT_THAT(out.str(), Not(HasSubstr("quit")));
}

TEST_F(SessionRun, WaitUntilTakesEachPostedEventOnceInOrder) {
    StartLevel(1);
    // Level 1 is won by its first hinted block alone. Calling front needs at least one hinted
    // block in the level.
    const std::string tap = "wait 0.5\ntap " + Hinted().front() + "\n";
    // The star is reached before the win; a second wait for it needs a second arrival.
    EXPECT_EQ(Run(tap + "wait until STAR_REACHED within 10\nwait until GAME_WIN within 10"), 0) << err.str();
    // The star was reached during the previous Run. This one has a new runner and sees no second
    // arrival within a second, so it returns 1.
    EXPECT_EQ(Run("wait until STAR_REACHED within 1"), 1);
}

TEST_F(SessionRun, QuitEndsTheSessionAndAScreenshotHeadlessIsSkippedWithANote) {
    // The last line would fail if it ran, so exit code 0 shows that quit ended the script before
    // it.
    EXPECT_EQ(Run("screenshot shot.png\nquit\nexpect stored currentLevel 9"), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("screenshot skipped: headless"));
    // The path is relative to the working directory of the test, so a shot.png already lying there
    // would fail this check.
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}

// The level verifier plays a level as the game shows it: the in-game bar is up, and a tap that a
// widget of the screens would take is never made.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/LevelVerifier.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    std::ostringstream s;
    s << std::ifstream(p).rdbuf();
    return s.str();
}

// The shipped assets, with level `number` (1 unless given) replaced by `level` (a level template document).
struct AssetsWithLevel {
    TempFolder folder{"ts-verify"};
    explicit AssetsWithLevel(const std::string& level, int number = 1) {
        fs::copy(TS_SOURCE_ASSETS_DIR, folder.path(), fs::copy_options::recursive);
        std::ofstream(folder / "Levels" / (std::to_string(number) + ".json"), std::ios::trunc) << level;
    }
    // The main scene's text with `from` replaced by `to` (the whole match of a regular expression).
    void EditScene(const std::string& from, const std::string& to) {
        const fs::path scene = folder / "Scenes" / "Main.json";
        const std::string text = Read(scene);
        const std::string edited = std::regex_replace(text, std::regex(from), to);
        ASSERT_NE(edited, text) << "nothing to replace: " << from;
        std::ofstream(scene, std::ios::trunc) << edited;
    }
};

// The camera as it stood before it framed levels: fixed, whatever the level.
const char* kLevelCamera = R"(,\s*\{\s*"type": "LevelCamera"[\s\S]*?\]\s*\})";

TEST(LevelVerifier, ATapUnderAWidgetOfTheInGameBarIsNotMadeAndNamesTheWidget) {
    // The hinted block sits where the bar's menu button lies on a 1080x1920 screen.
    AssetsWithLevel assets(R"({"object": {"name": "Level1", "children": [
        {"template": "Items/Hero", "name": "Hero", "position": [-3.8, 7.9, 0]},
        {"template": "Items/DestroyableBlock", "name": "Block1", "position": [-3.8, 7.2, 0], "scale": [1, 0.5, 1],
         "set": {"HintView": {"numberOfHit": 1}}},
        {"template": "Items/Star", "name": "Star", "position": [0, -2, 0]}]}})");
    // A framed level never lies under the bar: the camera is held fixed for this one.
    assets.EditScene(kLevelCamera, "");
    LevelVerifierOptions o;
    o.assets = assets.folder.path();
    o.randomRuns = 4;
    const LevelRunResult r = LevelVerifier(o).Verify(1);
    EXPECT_FALSE(r.run.failed()) << r.run.note;
    ASSERT_TRUE(r.hint.failed());
    EXPECT_NE(r.hint.note.find("\"Block1\""), std::string::npos) << r.hint.note;
    EXPECT_NE(r.hint.note.find("lands on the UI widget \"Canvas/GameProcess/Menu\""), std::string::npos) << r.hint.note;
    EXPECT_EQ(r.taps, 0);
    // Random play skips such taps: the menu button was never pressed, so every run stayed on the level.
    EXPECT_EQ(r.randomRuns, 4);
    EXPECT_EQ(r.randomWins, 0);
    EXPECT_NE(r.random.note.find("random taps under the screens' widgets not made"), std::string::npos) << r.random.note;
}

// The frame check plays the hint run on four screens and names what leaves the play area or lies
// under a control: the shipped level 3 without the room its blast throws the ball into; level 40
// in developer mode with the camera left to frame it under the cheat panel.
TEST(LevelVerifier, TheFrameCheckNamesWhatLeavesThePlayAreaOrLiesUnderAControl) {
    struct Case {
        const char* what;
        int level;
        bool dropRoom;       // the level's LevelFrame taken out
        bool panelInTheWay;  // the camera not told to keep clear of the cheat panel
        const char* expected;
    } cases[] = {
        {"a ball thrown up out of the frame", 3, true, false, "\"Hero\" leaves the play area"},
        {"the cheat panel over the level", 40, false, true, "lies under the control \"Canvas/GameProcess/CheatPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string level = Read(fs::path(TS_SOURCE_ASSETS_DIR) / "Levels" / (std::to_string(c.level) + ".json"));
        if (c.dropRoom) level = std::regex_replace(level, std::regex(R"("components": \[\{"type": "LevelFrame"[^}]*\}\], )"), "");
        AssetsWithLevel assets(level);
        if (c.panelInTheWay) assets.EditScene(R"("keepClear": \[[^\]]*\])", R"("keepClear": [])");
        LevelVerifierOptions o;
        o.assets = assets.folder.path();
        o.checks = VerifyChecks::Basic;
        o.developer = c.panelInTheWay;
        const LevelRunResult r = LevelVerifier(o).Verify(1);
        EXPECT_FALSE(r.run.failed()) << r.run.note;
        ASSERT_TRUE(r.frame.failed()) << r.frame.note;
        EXPECT_NE(r.frame.note.find(c.expected), std::string::npos) << r.frame.note;
    }
}

// Developer mode changes nothing of play: the cheat panel lies clear of the level, so the last
// level, played by its hint times, wins at the same moment with and without it, on every screen.
TEST(LevelVerifier, DeveloperModePlaysTheSame) {
    double winTime[2] = {-1, -1};
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer mode" : "player mode");
        LevelVerifierOptions o;
        o.assets = TS_SOURCE_ASSETS_DIR;
        o.checks = VerifyChecks::Basic;
        o.developer = developer;
        const LevelRunResult r = LevelVerifier(o).Verify(40);
        EXPECT_FALSE(r.run.failed()) << r.run.note;
        EXPECT_FALSE(r.hint.failed()) << r.hint.note;
        EXPECT_FALSE(r.frame.failed()) << r.frame.note;
        winTime[developer] = r.winTime;
    }
    EXPECT_GT(winTime[0], 0);
    EXPECT_DOUBLE_EQ(winTime[0], winTime[1]);
}

// The level of the first lesson (a block under the ball over the star) with a second block off to
// the side; `verify` and the blocks' hint numbers as given.
std::string BlockOverTheStar(int hint1, int hint2, const std::string& verify = "{}") {
    return R"({"verify": )" + verify + R"(, "object": {"name": "Level6", "children": [
        {"template": "Items/Backdrop", "name": "Backdrop"},
        {"template": "Items/Hero", "name": "Hero", "position": [0, 2.7, 0]},
        {"template": "Items/DestroyableBlock", "name": "Block1", "position": [0, 2, 0], "scale": [2, 0.5, 1],
         "set": {"HintView": {"numberOfHit": )" +
           std::to_string(hint1) + R"(}}},
        {"template": "Items/DestroyableBlock", "name": "Block2", "position": [3, 0, 0], "scale": [1, 0.5, 1],
         "set": {"HintView": {"numberOfHit": )" +
           std::to_string(hint2) + R"(}}},
        {"template": "Items/Star", "name": "Star", "position": [0, -2, 0]},
        {"template": "Items/StrongBlock", "name": "Strong1", "position": [-1, -1.5, 0], "scale": [0.3, 1.4, 1]},
        {"template": "Items/StrongBlock", "name": "Strong2", "position": [1, -1.5, 0], "scale": [0.3, 1.4, 1]}]}})";
}

// Two turning beams the ball must be let down onto at the right moment: its one block wins when
// tapped from about 1.25 s to 14 s, and the ball takes about ten seconds to reach the star.
std::string TurningBeams(double hintTime) {
    return R"({"verify": {"hintTimes": [)" + std::to_string(hintTime) + R"(]}, "object": {"name": "Level6", "children": [
        {"template": "Items/Backdrop", "name": "Backdrop"},
        {"template": "Items/Hero", "name": "Hero", "position": [0.9, 4.15, 0]},
        {"template": "Items/DestroyableBlock", "name": "Block1", "position": [0.9, 3.6, 0], "scale": [0.8, 0.3, 1],
         "set": {"HintView": {"numberOfHit": 1}}},
        {"template": "Items/TurningBeam", "name": "Beam1", "position": [0.6, 2.8, 0], "scale": [3, 0.3, 1], "rotation": [0, 0, -4],
         "set": {"SmoothRotation": {"rotationVector": [0, 0, 1]}}},
        {"template": "Items/TurningBeam", "name": "Beam2", "position": [-1.4, 0.3, 0], "scale": [3, 0.3, 1], "rotation": [0, 0, 4],
         "set": {"SmoothRotation": {"rotationVector": [0, 0, -1]}}},
        {"template": "Items/Star", "name": "Star", "position": [0.9, -2.6, 0]},
        {"template": "Items/StrongBlock", "name": "Strong1", "position": [-0.1, -2.1, 0], "scale": [0.3, 1.4, 1]},
        {"template": "Items/StrongBlock", "name": "Strong2", "position": [1.9, -2.1, 0], "scale": [0.3, 1.4, 1]}]}})";
}

// The checks that play what a player tries besides the hints each catch their kind of weak level.
TEST(LevelVerifier, ShortcutsSearchAndHumanTimingCatchWhatTheHintsDoNotPlay) {
    struct Case {
        const char* what;
        std::string level;
        CheckSet checks;
        CheckResult LevelRunResult::*check;
        bool fails;
        const char* expected;
    } cases[] = {
        {"tapping everything at once wins", BlockOverTheStar(1, 0), Check::Shortcuts | Check::Search, &LevelRunResult::shortcuts,
         true, "every block tapped in one frame wins"},
        {"most short sequences win", BlockOverTheStar(1, 0), static_cast<CheckSet>(Check::Search), &LevelRunResult::search, true,
         "of 18 sequences win"},
        {"the level allows itself more", BlockOverTheStar(1, 0, R"({"searchShare": 1})"), static_cast<CheckSet>(Check::Search),
         &LevelRunResult::search, false, "of 18 sequences win"},
        {"one tap wins where the hint takes two", BlockOverTheStar(2, 1, R"({"searchShare": 1})"),
         static_cast<CheckSet>(Check::Search), &LevelRunResult::search, true, "[\"Block1\"] at 0.5 s wins with 1 tap"},
        {"a hinted tap a quarter second early", TurningBeams(1.3), static_cast<CheckSet>(Check::Human), &LevelRunResult::human,
         true, "tap 1 \"Block1\" 0.25 s early (at 1.05 s)"},
        {"a hinted tap with room either side", TurningBeams(8), static_cast<CheckSet>(Check::Human), &LevelRunResult::human,
         false, "22 of 22 win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetsWithLevel assets(c.level, 6);
        LevelVerifierOptions o;
        o.assets = assets.folder.path();
        o.only = c.checks;
        const LevelRunResult r = LevelVerifier(o).Verify(6);
        EXPECT_FALSE(r.run.failed()) << r.run.note;
        EXPECT_FALSE(r.hint.failed()) << r.hint.note;
        const CheckResult& check = r.*c.check;
        EXPECT_EQ(check.failed(), c.fails) << check.note;
        EXPECT_NE(check.note.find(c.expected), std::string::npos) << check.note;
    }
}

// Random play that waits for every body to rest finds the wins of a level that takes its time;
// random play as it always was (8 s after the last tap) never sees them.
TEST(LevelVerifier, RandomPlayWaitsForRestAndSpreadsItsTaps) {
    AssetsWithLevel assets(TurningBeams(8), 6);
    int wins[2] = {0, 0};
    for (const bool resting : {false, true}) {
        LevelVerifierOptions o;
        o.assets = assets.folder.path();
        o.randomRuns = 6;
        if (resting)
            o.only = static_cast<CheckSet>(Check::Random);
        else
            o.checks = VerifyChecks::Full;
        const LevelRunResult r = LevelVerifier(o).Verify(6);
        EXPECT_FALSE(r.run.failed()) << r.run.note;
        EXPECT_EQ(r.randomRuns, 6);
        wins[resting] = r.randomWins;
    }
    EXPECT_EQ(wins[0], 0);
    EXPECT_GE(wins[1], 3);
}

// Worker processes give what one process gives, in the order asked, whichever worker played what.
TEST(LevelVerifier, WorkersGiveTheSameResultsInLevelOrder) {
    std::string docs[2];
    for (const int jobs : {1, 3}) {
        LevelVerifierOptions o;
        o.assets = TS_SOURCE_ASSETS_DIR;
        o.only = Check::Search | Check::Random | Check::Shortcuts;
        o.randomRuns = 8;
        o.searchStride = 2;  // half the search is plenty here
        o.jobs = jobs;
        std::ostringstream out;
        LevelVerifier(o).Run({9, 7}, out, true);
        docs[jobs > 1] = out.str();
    }
    // Everything but the timing.
    for (std::string& d : docs) d = std::regex_replace(d.substr(0, d.find("\"summary\"")), std::regex(R"("simulated[^,]*,)"), "");
    EXPECT_EQ(docs[0], docs[1]);
    EXPECT_LT(docs[0].find("\"level\": 9"), docs[0].find("\"level\": 7"));
}

TEST(LevelVerifier, CheckListsReadAsSetsOrNames) {
    EXPECT_EQ(ParseCheckList("basic"), ChecksOf(VerifyChecks::Basic));
    EXPECT_EQ(ParseCheckList("all"), ChecksOf(VerifyChecks::All));
    EXPECT_EQ(ParseCheckList("search,human"), Check::Search | Check::Human);
    for (const char* bad : {"", "search,", ",search", "search,,human", "searches", "Full"})
        EXPECT_EQ(ParseCheckList(bad), std::nullopt) << bad;
}

}  // namespace

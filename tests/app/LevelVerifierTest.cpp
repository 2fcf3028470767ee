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

// The shipped assets, with level 1 replaced by `level` (a level template document).
struct AssetsWithLevel {
    TempFolder folder{"ts-verify"};
    explicit AssetsWithLevel(const std::string& level) {
        fs::copy(TS_SOURCE_ASSETS_DIR, folder.path(), fs::copy_options::recursive);
        std::ofstream(folder / "Levels" / "1.json", std::ios::trunc) << level;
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
        bool dropRoom;        // the level's LevelFrame taken out
        bool panelInTheWay;   // the camera not told to keep clear of the cheat panel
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

}  // namespace

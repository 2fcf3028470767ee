// The level verifier plays a level as the game shows it: the in-game bar is up, and a tap that a
// widget of the screens would take is never made.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/LevelVerifier.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The shipped assets, with level 1 replaced by `level` (a level template document).
struct AssetsWithLevel {
    TempFolder folder{"ts-verify"};
    explicit AssetsWithLevel(const char* level) {
        fs::copy(TS_SOURCE_ASSETS_DIR, folder.path(), fs::copy_options::recursive);
        std::ofstream(folder / "Levels" / "1.json", std::ios::trunc) << level;
    }
};

TEST(LevelVerifier, ATapUnderAWidgetOfTheInGameBarIsNotMadeAndNamesTheWidget) {
    // The hinted block sits where the bar's menu button lies on a 1080x1920 screen.
    AssetsWithLevel assets(R"({"object": {"name": "Level1", "children": [
        {"template": "Items/Hero", "name": "Hero", "position": [-3.8, 7.9, 0]},
        {"template": "Items/DestroyableBlock", "name": "Block1", "position": [-3.8, 7.2, 0], "scale": [1, 0.5, 1],
         "set": {"HintView": {"numberOfHit": 1}}},
        {"template": "Items/Star", "name": "Star", "position": [0, -2, 0]}]}})");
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

}  // namespace

// The player's own levels: read from the data folder's levels/, played outside the shipped progress.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <variant>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/di/ContainerRoot.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiScreen.h"
#include "game/Level/CustomLevels.h"
#include "game/Level/LevelSession.h"
#include "game/Editor/LevelEditor.h"
#include "game/HeadlessGame.h"
#include "game/Level/GameControlModel.h"
#include "game/Level/LevelLoader.h"
#include "game/Models/LevelModel.h"
#include "tests/support/TempFolder.h"

namespace {

struct Wins {
    int wins = 0;
};

// The store as key = value lines.
std::string Stored(const engine::SettingsStore& s) {
    // Keys, values and their order all end up in one text, so comparing two such texts shows
    // whether anything in the store has changed, including keys added or removed.
    std::string out;
    for (const auto& e : s.Entries()) {
        out += e.key + " = ";
        std::visit(
            [&](const auto& v) {
                // std::to_string takes only numbers, so strings are appended as they are. The
                // constexpr branch keeps the numeric call from being compiled for the string
                // alternative.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    out += v;
                else
                    out += std::to_string(v);
            },
            e.value);
        out += "\n";
    }
    return out;
}

// Binary mode keeps the line ends as given on every platform. The temporary stream is closed at
// the end of the statement, so the file is complete when the function returns.
void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A small level made in the editor: the blast under the ball drops it onto the star.
std::string SmallLevel() {
    LevelEditor e;
    e.Add("Hero", {0, 2.9});
    e.Add("TntBlock", {0, 2.25});
    // The editor names blocks as they are added, so the first TNT block is Tnt1 and the strong
    // ones become Strong1 and Strong2. Calls that use a name must come after the matching Add.
    e.HintTap("Tnt1");
    e.Add("Star", {0, -2.5});
    // The two strong blocks stand on either side of the star, at x -1 and 1, and are resized to be
    // much taller than wide.
    e.Add("StrongBlock", {-1, -2});
    e.Resize("Strong1", {0.25, 1.5});
    e.Add("StrongBlock", {1, -2});
    e.Resize("Strong2", {0.25, 1.5});
    e.SetNote("One blast.");
    return e.document().ToText();
}

// Gives each test a headless game with its own level folder and an in-memory store. The game is
// handed a pointer to the store, so TearDown drops the game first, while the store and the folder
// still exist.
struct CustomLevelsTest : ::testing::Test {
    TempFolder data{"custom"};
    engine::MemorySettingsStore store;
    std::unique_ptr<HeadlessGame> game;
    void SetUp() override {
        // The folder is a static member shared by the whole process. It is set before the game is
        // built, and TearDown clears it so that no later test sees the path of a temporary folder
        // that is gone.
        CustomLevels::folder = data / "levels";
        std::filesystem::create_directories(CustomLevels::folder);
        HeadlessGame::Options o;
        o.store = &store;
        game = std::make_unique<HeadlessGame>(o);
    }
    void TearDown() override {
        game.reset();
        CustomLevels::folder.clear();
    }
};

}  // namespace

TEST_F(CustomLevelsTest, TheFolderIsListedWithEachBadFilesErrorAndADroppedInFileAppears) {
    const auto dir = CustomLevels::folder;
    Write(dir / "good.json", SmallLevel());
    // Three kinds of bad file: JSON cut off in the middle, a template that does not exist, and a
    // note that is a number instead of a string. Each must be listed with its own error and must
    // not hide the good file.
    Write(dir / "broken.json", "{\"object\": {\"name\": \"L\", \"children\": [\n");
    Write(dir / "unknown.json", R"({"object": {"name": "L", "children": [{"template": "Items/Nope", "name": "A"}]}})");
    Write(dir / "wrongtype.json", R"({"note": 7, "object": {"name": "L", "children": []}})");
    Write(dir / "readme.txt", "not a level");
    // The rows are in alphabetical order, because the loop compares them with the listing index by
    // index. The text file has no row: it must not be listed at all.
    const struct {
        const char* name;
        const char* error;  // empty: it reads
    } expected[] = {
        {"broken", "levels/broken.json: "},
        {"good", ""},
        {"unknown", "Items/Nope"},
        {"wrongtype", "levels/wrongtype.json: note: expected a string"},
    };
    auto list = CustomLevels::List();
    // The loop below uses the list's size to index expected, so a longer list has to stop the test
    // here.
    ASSERT_EQ(list.size(), std::size(expected));
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].name, expected[i].name);
        if (*expected[i].error == 0) {
            EXPECT_TRUE(list[i].ok()) << list[i].error;
            EXPECT_EQ(list[i].note, "One blast.");
        } else {
            EXPECT_NE(list[i].error.find(expected[i].error), std::string::npos) << list[i].name << ": " << list[i].error;
        }
    }
    // A bad, or missing, file does not start: the level in play stays.
    game->StartLevel(1);
    engine::SceneObject* shipped = game->Level();
    ASSERT_NE(shipped, nullptr);
    EXPECT_FALSE(game->control().LoadCustomLevel((dir / "broken.json").string()));
    EXPECT_FALSE(game->control().LoadCustomLevel((dir / "gone.json").string()));
    // The frame gives a load that takes effect late the time to show. After it the same level
    // object must still be in place, which a reload of level 1 would also have replaced.
    game->Frames(1);
    EXPECT_EQ(game->Level(), shipped);
    EXPECT_EQ(game->loader().customLevel(), nullptr);
    // Dropped in while the game runs: there at the next listing.
    Write(dir / "dropped.json", SmallLevel());
    // The folder has to be read again at each call. The new name sorts between "broken" and
    // "good", so it is expected at index 1.
    list = CustomLevels::List();
    ASSERT_EQ(list.size(), std::size(expected) + 1);
    EXPECT_EQ(list[0].name, "broken");
    EXPECT_EQ(list[1].name, "dropped");
    EXPECT_TRUE(list[1].ok()) << list[1].error;
}

TEST_F(CustomLevelsTest, ACustomLevelPlaysToAWinAndRestartsWithoutTouchingTheProgress) {
    Write(CustomLevels::folder / "blast.json", SmallLevel());
    game->StartLevel(2);
    auto* model = game->root().Resolve<LevelModel>();
    // Taken after StartLevel(2), because starting a shipped level can itself change the progress.
    // What is compared at the end is then only what the custom level did.
    const int current = model->CurrentLevel(), opened = model->MaxOpenedLevel();
    const std::string stored = Stored(store);
    Wins wins;
    game->session().won.Connect([&wins] { ++wins.wins; });
    ASSERT_TRUE(game->control().LoadCustomLevel((CustomLevels::folder / "blast.json").string()));
    game->Frames(2);
    ASSERT_NE(game->Item("Tnt1"), nullptr);
    game->Seconds(0.5);
    // Restarted, it is the same custom level again, not the shipped one.
    game->control().Restart();
    game->Frames(2);
    ASSERT_NE(game->Item("Tnt1"), nullptr);
    // SmallLevel() adds no Block1, so finding one here would mean that some other level had been
    // loaded.
    EXPECT_EQ(game->Item("Block1"), nullptr);
    game->Seconds(0.5);
    game->Tap(*game->Item("Tnt1"));
    // The win does not follow the tap at once: the ball has to fall onto the star and stay there
    // for the countdown, so the run is long enough for both.
    game->Seconds(8);
    EXPECT_EQ(wins.wins, 1);
    EXPECT_EQ(model->CurrentLevel(), current);
    EXPECT_EQ(model->MaxOpenedLevel(), opened);
    EXPECT_EQ(Stored(store), stored);
}

// The page of the map: a level picked there plays under the in-game bar; its win leads back there.
TEST_F(CustomLevelsTest, TheMapsPageListsTheLevelsAndAWonLevelLeadsBackToIt) {
    Write(CustomLevels::folder / "blast.json", SmallLevel());
    Write(CustomLevels::folder / "broken.json", "{");
    Wins wins;
    game->session().won.Connect([&wins] { ++wins.wins; });
    auto& ui = game->engine().Module<engine::EventSystem>();
    game->OpenMap();
    game->Frames(3);
    ASSERT_TRUE(ui.ClickButton("MyLevels"));
    game->Frames(2);
    EXPECT_TRUE(engine::UiScreen::IsShown("custom"));
    EXPECT_FALSE(engine::UiScreen::IsShown("map"));
    // A page entry is named "Custom " plus the file's name without its extension. An unreadable
    // level still gets its entry, but the button is disabled and a click on it reports false.
    engine::SceneObject* broken = engine::SceneObject::Find("Custom broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(ui.ClickButton("Custom broken"));
    ASSERT_TRUE(ui.ClickButton("Custom blast"));
    game->Frames(2);
    EXPECT_TRUE(engine::UiScreen::IsShown("level"));
    EXPECT_FALSE(engine::UiScreen::IsShown("custom"));
    ASSERT_NE(game->Item("Tnt1"), nullptr);
    game->Seconds(0.5);
    game->Tap(*game->Item("Tnt1"));
    game->Seconds(8);
    // Without a win there is no win screen and no Next button, so the rest of the test would have
    // nothing to check.
    ASSERT_EQ(wins.wins, 1);
    EXPECT_TRUE(engine::UiScreen::IsShown("win"));
    ASSERT_TRUE(ui.ClickButton("Next"));
    game->Frames(2);
    EXPECT_TRUE(engine::UiScreen::IsShown("custom"));
    EXPECT_FALSE(engine::UiScreen::IsShown("level"));
    // Back leads to the map.
    ASSERT_TRUE(ui.ClickButton("CustomBack"));
    game->Frames(2);
    EXPECT_TRUE(engine::UiScreen::IsShown("map"));
}

// A level's file changed while it is played: it starts again from the new file, or, when the file
// does not read, stays as it was with the reason on the screen.
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerRoot.h"
#include "engine/ui/ImmediateGui.h"
#include "game/Level/CustomLevels.h"
#include "game/Editor/LevelEditor.h"
#include "game/Editor/LevelFileWatcher.h"
#include "game/HeadlessGame.h"
#include "game/Level/GameControlModel.h"
#include "game/Level/LevelLoader.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary | std::ios::trunc) << text; }

std::string Level(double heroX) {
    LevelEditor e;
    e.snap = false;
    e.Add("Hero", {heroX, 2.9});
    e.Add("StrongBlock", {heroX, 2.2});
    e.Add("Star", {0, -2.5});
    return e.document().ToText();
}

std::string ShownText(engine::Engine& engine) {
    std::string out;
    auto& gui = engine.Module<engine::ImmediateGui>();
    for (int i = 0; i < gui.labelCount(); ++i) out += gui.label(i).text;
    return out;
}

// An assets folder whose shipped levels may be written: links to the checkout's content, the
// levels' folder its own.
fs::path WritableAssets(const fs::path& at) {
    const fs::path source(TS_SOURCE_ASSETS_DIR);
    fs::create_directories(at / "Levels");
    for (const auto& e : fs::directory_iterator(source))
        if (e.path().filename() != "Levels") fs::create_directory_symlink(e.path(), at / e.path().filename());
    for (const auto& e : fs::directory_iterator(source / "Levels")) fs::copy_file(e.path(), at / "Levels" / e.path().filename());
    return at;
}

}  // namespace

TEST(LevelReloadTest, AChangedFileRestartsTheLevelFromItAndABadOneKeepsItWithTheErrorShown) {
    TempFolder data("reload");
    CustomLevels::folder = data / "levels";
    fs::create_directories(CustomLevels::folder);
    HeadlessGame::Options o;
    o.assets = WritableAssets(data / "assets");
    HeadlessGame game(o);
    auto* watcher = game.root().Resolve<LevelFileWatcher>();
    ASSERT_NE(watcher, nullptr);

    struct Row {
        const char* what;
        std::function<fs::path()> start;           // starts the level, returns its file
        std::function<std::string(double)> level;  // the file's text with the hero at x
    };
    const Row rows[] = {
        {"custom level",
         [&] {
             const fs::path f = CustomLevels::folder / "mine.json";
             Write(f, Level(-1));
             EXPECT_TRUE(game.control().LoadCustomLevel(f.string()));
             return f;
         },
         Level},
        {"shipped level",
         [&] {
             game.StartLevel(1);
             return o.assets / "Levels" / "1.json";
         },
         Level},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path file = row.start();
        game.Seconds(0.5);
        ASSERT_NE(game.Item("Hero"), nullptr);
        const float before = game.Item("Hero")->transform().position().x;

        // Within a second of the change the level is the new one, from its start.
        Write(file, row.level(1.5));
        game.Seconds(1.0);
        ASSERT_NE(game.Item("Hero"), nullptr);
        EXPECT_NEAR(game.Item("Hero")->transform().position().x, 1.5, 0.01);
        EXPECT_NE(game.Item("Hero")->transform().position().x, before);
        EXPECT_TRUE(watcher->error().empty());
        engine::SceneObject* reloaded = game.Level();

        // A file that no longer reads: the level goes on as it was, the reason on the screen.
        Write(file, "{\"object\": [");
        game.Seconds(1.0);
        EXPECT_EQ(game.Level(), reloaded);
        EXPECT_NE(watcher->error().find(file.filename().string()), std::string::npos) << watcher->error();
        EXPECT_NE(ShownText(game.engine()).find("Not reloaded"), std::string::npos);

        // Mended, it loads; the message goes. A restart now keeps the new level.
        Write(file, row.level(0.5));
        game.Seconds(1.0);
        EXPECT_TRUE(watcher->error().empty());
        EXPECT_EQ(ShownText(game.engine()).find("Not reloaded"), std::string::npos);
        game.control().Restart();
        game.Frames(2);
        ASSERT_NE(game.Item("Hero"), nullptr);
        EXPECT_NEAR(game.Item("Hero")->transform().position().x, 0.5, 0.01);
    }
    CustomLevels::folder.clear();
}

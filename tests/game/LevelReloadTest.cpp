// A level's file changed while it is played: it starts again from the new file, or, when the file
// does not read, stays as it was with the reason on the screen.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerRoot.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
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

// An assets folder whose shipped levels (and the other folders named) may be written: links to the
// checkout's content, those folders copies of their own.
fs::path WritableAssets(const fs::path& at, std::vector<std::string> own = {}) {
    const fs::path source(TS_SOURCE_ASSETS_DIR);
    own.push_back("Levels");
    fs::create_directories(at);
    for (const auto& e : fs::directory_iterator(source)) {
        const std::string name = e.path().filename().string();
        if (std::find(own.begin(), own.end(), name) != own.end())
            fs::copy(e.path(), at / name, fs::copy_options::recursive);
        else
            fs::create_directory_symlink(e.path(), at / name);
    }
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

namespace {

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The images and sounds in use are watched the same way: a changed file is read again into the
// very asset the level holds; one that no longer reads keeps what it had, the reason shown.
TEST(LevelReloadTest, AChangedImageOrSoundIsReadAgainInPlaceAndABadOneKeepsTheOldWithTheErrorShown) {
    TempFolder data("asset-reload");
    HeadlessGame::Options o;
    o.assets = WritableAssets(data / "assets", {"Textures", "Sounds"});
    HeadlessGame game(o);
    auto* watcher = game.root().Resolve<LevelFileWatcher>();
    ASSERT_NE(watcher, nullptr);
    game.StartLevel(1);
    game.Seconds(0.5);

    // What the level's destroyable block is drawn with.
    auto* look = game.Item("Block1");
    ASSERT_NE(look, nullptr);
    auto* renderer = look->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const auto pattern = renderer->sharedMaterial()->GetTexture("_PatternTex");
    ASSERT_NE(pattern, nullptr);
    const auto tap = engine::Resources::Load<engine::AudioClip>("Sounds/Tap");

    struct Row {
        const char* what;
        fs::path file;
        fs::path other;                        // a good file of the same kind, other content
        std::function<std::string()> content;  // what the asset holds now, as a comparable text
        std::function<unsigned()> revision;
    };
    auto pixels = [&] {
        return std::to_string(pattern->width()) + "x" + std::to_string(pattern->height()) + ":" +
               std::string(pattern->pixels().begin(), pattern->pixels().end());
    };
    auto sound = [&] { return std::to_string(tap->length()) + "/" + std::to_string(tap->frequency()); };
    const fs::path texFile =
        o.assets / (pattern->resourcePath() + (fs::path(pattern->resourcePath()).has_extension() ? "" : ".png"));
    const Row rows[] = {
        {"image", texFile, o.assets / "Textures/Patterns/Dots.png", pixels, [&] { return pattern->revision(); }},
        {"sound", o.assets / "Sounds/Tap.wav", o.assets / "Sounds/Win.wav", sound, [&] { return tap->revision(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(fs::exists(row.file)) << row.file;
        const std::string original = Bytes(row.file), before = row.content();
        const unsigned revision = row.revision();

        // Within a second the asset holds the new file's content.
        fs::copy_file(row.other, row.file, fs::copy_options::overwrite_existing);
        game.Seconds(1.0);
        const std::string changed = row.content();
        EXPECT_NE(changed, before);
        EXPECT_EQ(row.revision(), revision + 1);
        EXPECT_TRUE(watcher->assetError().empty()) << watcher->assetError();

        // A file that no longer reads: the asset keeps what it had, the reason on the screen.
        Write(row.file, "not an image nor a sound");
        game.Seconds(1.0);
        EXPECT_EQ(row.content(), changed);
        EXPECT_EQ(row.revision(), revision + 1);
        EXPECT_NE(watcher->assetError().find(row.file.filename().string()), std::string::npos) << watcher->assetError();
        EXPECT_NE(ShownText(game.engine()).find("Not reloaded"), std::string::npos);

        // Mended, it reads again and the message goes.
        Write(row.file, original);
        game.Seconds(1.0);
        EXPECT_EQ(row.content(), before);
        EXPECT_TRUE(watcher->assetError().empty()) << watcher->assetError();
        EXPECT_EQ(ShownText(game.engine()).find("Not reloaded"), std::string::npos);
    }
    // The level's block still draws with the same texture object, now as it was.
    EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_PatternTex"), pattern);
}

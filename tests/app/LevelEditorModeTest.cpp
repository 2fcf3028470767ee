// The editor in play: Play and Stop in place, Save with the verifier's checks in the background.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/FileRead.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Translation.h"
#include "engine/ui/ToolUi.h"
#include "engine/ui/UiScreen.h"
#include "game/Level/CustomLevels.h"
#include "game/Editor/LevelCheck.h"
#include "game/Editor/LevelEditorMode.h"
#include "game/HeadlessGame.h"
#include "game/Level/LevelLoader.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A ball on a block over the star between two walls: the block tapped, the ball drops and wins.
LevelDocument DropLevel(bool hinted) {
    // The star lies between walls at x -1.25 and 1.25, straight below the block and the ball.
    // Rotate takes no item name, so each call has to follow the Add of the wall it turns.
    LevelEditor e;
    e.Add("DestroyableBlock", {0, 2});
    if (hinted) e.HintTap("Block1");
    e.Add("Hero", {0, 2.75});
    e.Add("Star", {0, -2});
    e.Add("StrongBlock", {-1.25, -1.5});
    e.Rotate(90);
    e.Add("StrongBlock", {1.25, -1.5});
    e.Rotate(90);
    LevelDocument d = e.document();
    LevelItem backdrop;
    backdrop.kind = backdrop.name = "Backdrop";
    // The backdrop goes into the copied document directly, not through the editor, which makes six
    // items in all.
    d.items.insert(d.items.begin(), backdrop);
    return d;
}

// Runs a headless game with the editor open on a document. Member order matters: the temporary
// folder is created before the game and, as members are destroyed in reverse, removed after it.
// The editor pointer is not owned here and must not be used once the game is gone.
struct EditorGame {
    TempFolder data{"editor"};
    HeadlessGame game{HeadlessGame::Options{.assets = TS_SOURCE_ASSETS_DIR}};
    LevelEditorMode* ed = nullptr;

    explicit EditorGame(LevelDocument doc) {
        // The folder is a static shared by all tests, so it is pointed at the temporary folder
        // before a file path is asked for, and cleared again in the destructor.
        CustomLevels::folder = data / "levels";
        game.Frames(1);
        ed = &LevelEditorMode::Open(std::move(doc), CustomLevels::FileOf("Drop"), LevelEditorMode::From::CustomPage);
        game.Frames(2);
    }
    ~EditorGame() { CustomLevels::folder.clear(); }

    // The level folder's one clone and an item of it.
    engine::SceneObject* Item(const std::string& name) { return game.Item(name); }
};

}  // namespace

TEST(LevelEditorMode, PlayThenStopBringsBackExactlyTheLevelBeforeWithItsHistory) {
    EditorGame g(DropLevel(true));
    LevelEditor& e = g.ed->editor();
    e.Select("Hero");
    // The hero goes from x 0 to 0.25 and back, then the undo returns it to 0.25. The level under
    // test therefore differs from the one opened and has a step waiting to be redone, so Stop
    // cannot pass by reloading the opened document or by dropping the history.
    e.Move({0.25, 0});
    e.Move({-0.25, 0});
    e.Undo();
    // A copy, so later changes in the editor cannot alter what the result is compared with.
    const LevelDocument before = e.document();
    const auto selection = e.selection();
    const std::size_t history = e.historySize();
    ASSERT_TRUE(e.CanRedo());

    g.ed->Play();
    g.game.Frames(30);
    // Stops the test here if the block is missing, because the tap dereferences it.
    ASSERT_NE(g.Item("Block1"), nullptr);
    g.game.Tap(*g.Item("Block1"));
    g.game.Seconds(6);
    EXPECT_NE(g.ed->status().find("won"), std::string::npos) << g.ed->status();
    EXPECT_FALSE(engine::UiScreen::IsShown("win")) << "the editor keeps the screen to itself";
    g.ed->Stop();
    g.game.Frames(2);

    EXPECT_EQ(e.document(), before);
    EXPECT_EQ(e.selection(), selection);
    EXPECT_EQ(e.historySize(), history);
    EXPECT_TRUE(e.CanRedo());
    // The level shows the document again, still: the ball stands where the document has it.
    for (const char* name : {"Hero", "Block1", "Star"}) {
        const engine::SceneObject* o = g.Item(name);
        ASSERT_NE(o, nullptr) << name;
        const glm::vec3 p = o->transform().position();
        // Scene positions are floats and document positions doubles, hence the small tolerance
        // below.
        const glm::dvec2 want = before.Find(name)->position;
        EXPECT_NEAR(p.x, want.x, 1e-4) << name;
        EXPECT_NEAR(p.y, want.y, 1e-4) << name;
    }
    // Another second of frames shows that the simulation has really stopped: the ball must not
    // drift from its place in the document.
    g.game.Seconds(1);
    EXPECT_NEAR(g.Item("Hero")->transform().position().y, before.Find("Hero")->position.y, 1e-4);
    // The history goes on from where it was.
    EXPECT_TRUE(e.Redo());
    EXPECT_TRUE(e.Undo());
    EXPECT_EQ(e.document(), before);
}

TEST(LevelEditorMode, SaveWritesADraftAndTheChecksComeBackInTheBackground) {
    // Save starts the checks, so the program and assets they use have to be set before it is
    // called.
    LevelCheck::program = TS_GAME_EXE;
    LevelCheck::assets = TS_SOURCE_ASSETS_DIR;
    const struct {
        bool hinted;
        bool passes;
        const char* failing;  // a check that fails, when the level does not pass
    } cases[] = {{true, true, ""}, {false, false, "hint"}};
    for (const auto& c : cases) {
        // Each case gets its own game and empty level folder, which is why the listing at the end
        // holds exactly one entry.
        EditorGame g(DropLevel(c.hinted));
        ASSERT_TRUE(g.ed->Save()) << g.ed->status();
        // Saved at once, as a draft until its checks pass; they run while the frames go on.
        const fs::path file = g.ed->file();
        const LevelDocument saved = LevelDocument::FromText(engine::ReadFile(file, engine::FileKinds::kLevel), "saved");
        EXPECT_TRUE(saved.draft);
        EXPECT_FALSE(g.ed->unsaved());
        EXPECT_EQ(g.ed->check().state(), LevelCheck::State::Running);
        // A steady clock is not moved by changes to the system time. The limit keeps a hung check
        // from blocking the test run for ever.
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(4);
        while (g.ed->check().state() == LevelCheck::State::Running && std::chrono::steady_clock::now() < until) {
            // Frames have to go on during the wait, and the short sleep leaves processor time for
            // the checks.
            g.game.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The loop also ends on the time limit, so this tells a finished check from one that ran
        // out of time.
        ASSERT_NE(g.ed->check().state(), LevelCheck::State::Running);
        EXPECT_TRUE(g.ed->check().error().empty()) << g.ed->check().error();
        std::vector<std::string> names;
        for (const LevelCheck::Result& r : g.ed->check().results()) {
            names.push_back(r.check);
            if (c.passes) { EXPECT_TRUE(r.passed) << r.check << ": " << r.note; }
            if (r.check == c.failing) { EXPECT_FALSE(r.passed) << r.check; }
        }
        // The quick checks first, then the rest.
        ASSERT_GE(names.size(), 4u);
        EXPECT_EQ(names[0], "verify");
        EXPECT_EQ(names[1], "hint");
        if (c.passes) { EXPECT_NE(std::find(names.begin(), names.end(), "needed"), names.end()); }
        EXPECT_EQ(g.ed->check().state(), c.passes ? LevelCheck::State::Passed : LevelCheck::State::Failed);
        // Read from disk again, since the first copy dates from before the checks finished.
        // Passing must have cleared the draft mark in the file itself.
        const LevelDocument after = LevelDocument::FromText(engine::ReadFile(file, engine::FileKinds::kLevel), "saved");
        EXPECT_EQ(after.draft, !c.passes) << "a level that fails stays a draft";
        // The custom page lists it as it now stands.
        const auto entries = CustomLevels::List();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].draft, !c.passes);
    }
}

namespace {

// Notes every text the panels give their widgets.
struct NotingUi final : engine::IToolUi {
    // Strings rather than views, because the text behind a view may be gone once the widget call
    // returns.
    std::vector<std::string> texts;
    bool BeginPanel(std::string_view t, glm::vec2, glm::vec2) override { return Note(t), true; }
    void EndPanel() override {}
    void Text(std::string_view t) override { Note(t); }
    void TextColored(engine::Color, std::string_view t) override { Note(t); }
    void Heading(std::string_view t) override { Note(t); }
    bool Button(std::string_view t, bool, float) override { return Note(t), false; }
    bool SwatchButton(std::string_view t, engine::Color, bool, float) override { return Note(t), false; }
    bool Checkbox(std::string_view t, bool&) override { return Note(t), false; }
    // The assignment yields false, so this clears the flag and also reports that nothing changed.
    bool Number(std::string_view t, double&, double, double, double, bool& done) override { return Note(t), done = false; }
    bool InputText(std::string_view, std::string&, bool, bool& done) override { return done = false; }
    void SameLine() override {}
    void Separator() override {}
    bool Collapsing(std::string_view t, bool open) override { return Note(t), open; }
    void PushId(int) override {}
    void PopId() override {}
    float AvailableWidth() override { return 0; }
    float LineHeight() override { return 0; }
    void Line(glm::vec2, glm::vec2, engine::Color, float) override {}
    void Polygon(const glm::vec2*, int, engine::Color, float, bool) override {}
    void Circle(glm::vec2, float, engine::Color, float, bool) override {}
    void Label(glm::vec2, engine::Color, std::string_view t, float) override { Note(t); }
    void Note(std::string_view t) { texts.emplace_back(t); }
    // Matches whole texts only, so the expected label must include its "###" part.
    bool Has(std::string_view t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }
};

}  // namespace

// The panels speak the player's language through the game's catalogue, and their buttons keep
// their English names, so a session presses "Save" whatever the language.
TEST(LevelEditorMode, ThePanelsAreTranslatedAndTheirButtonsKeepTheirNames) {
    EditorGame g(DropLevel(true));
    ASSERT_TRUE(g.ed->editor().document().Find("Block1"));
    g.ed->editor().Select("Block1");
    // The language is global. It is switched just around the drawing and set back before the
    // checks, so the rest of the test runs in English.
    engine::Language::Use("de");
    NotingUi ui;
    g.ed->OnToolUi(ui);
    engine::Language::Use("en");
    for (const char* t :
         {"Speichern###Save", "Spielen  F5###Play", "Palette###Palette", "1  Zerstörbarer Block###Destroyable block",
          "Breite###Width", "Prüfungen###Checks", "Duplizieren###Duplicate"})
        EXPECT_TRUE(ui.Has(t)) << t;
    // Five of the document's six items are counted: the block, the ball, the star and two walls,
    // but not the backdrop.
    EXPECT_TRUE(ui.Has("5 Objekte")) << "the count, in German's plural";
    for (const std::string& t : ui.texts) EXPECT_EQ(t.find("Save (Ctrl+S)"), std::string::npos) << t;

    auto& tools = engine::Engine::Current().Module<engine::ToolPanels>();
    engine::Language::Use("de");
    // The press is asked for by English name while the language is German. Run then goes through
    // the panels, and only after it can the press state tell whether the button was found.
    tools.Press("Save");
    engine::NullToolUi none;
    tools.Run(none);
    engine::Language::Use("en");
    EXPECT_EQ(tools.pressState(), engine::ToolPanels::PressState::Pressed);
    g.game.Frames(1);
    // Tests for not idle rather than running, so checks that have already finished count as
    // started too.
    EXPECT_NE(g.ed->check().state(), LevelCheck::State::Idle) << "Save pressed by its name started the checks";
}

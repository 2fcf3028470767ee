/*
 * Checks that level documents survive reading and writing, that faults in them are reported by
 * place, and that the editor's changes can be undone and redone. The shipped levels serve as data,
 * so changing their items can change what these tests find. Documents are compared whole, by
 * value, which makes LevelDocument's equality the measure of most checks: a field it left out
 * would go untested. Each editor test builds its own editor, and the table of edits builds a new
 * one for every entry.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/assets/DocumentReader.h"
#include "engine/core/Error.h"
#include "game/Editor/LevelEditor.h"
#include "tests/support/ShippedLevels.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string here, so the failure only shows once the text is parsed.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The second argument is the name a fault message starts with, so a broken level is reported by
// its short path.
LevelDocument Shipped(int n) {
    const auto file = std::filesystem::path(TS_SOURCE_ASSETS_DIR) / "Levels" / (std::to_string(n) + ".json");
    return LevelDocument::FromText(ReadText(file), "Levels/" + std::to_string(n) + ".json");
}

// Level 22 holds blocks, explosives, hints with times, traps and movers; the hinged items of
// levels 41 and 45 (a trapdoor, a seesaw, a weight) join them as those levels write them.
LevelEditor Fixture() {
    LevelDocument d = Shipped(22);
    const LevelDocument trapdoor = Shipped(41), seesaw = Shipped(45);
    // Find points into another document, so growing d.items cannot invalidate it. Only the items
    // come over, not the hints or traps that name them in their own levels.
    for (const char* name : {"Trapdoor1"}) d.items.push_back(*trapdoor.Find(name));
    for (const char* name : {"Seesaw1", "Weight1"}) d.items.push_back(*seesaw.Find(name));
    return LevelEditor(std::move(d));
}

}  // namespace

// Two round trips are made for each level: JSON to document to JSON, which shows that nothing in
// the file is lost, and document to text to document, which shows that the written text can be
// read back.
TEST(LevelDocumentTest, EveryShippedLevelReadsAndWritesBackTheSameDocument) {
    for (int n = 1; n <= ShippedLevels(); ++n) {
        const auto file = std::filesystem::path(TS_SOURCE_ASSETS_DIR) / "Levels" / (std::to_string(n) + ".json");
        const engine::Json original = engine::DocumentReader::ParseText(ReadText(file), file.string());
        const LevelDocument d = LevelDocument::FromJson(original, file.string());
        // The same keys and values; the order of an item's keys is the editor's own.
        EXPECT_EQ(nlohmann::json::parse(d.ToJson().dump()), nlohmann::json::parse(original.dump())) << "level " << n;
        EXPECT_EQ(LevelDocument::FromText(d.ToText(), "again"), d) << "level " << n;
    }
}

// A moving platform's template turns its path along x: an instance naming no turn has that one,
// and one turned upright (0) keeps that when saved, not the template's.
TEST(LevelDocumentTest, ATurnOfZeroIsKeptWhereTheTemplateTurns) {
    const char* text = R"({"object": {"name": "L", "children": [
        {"template": "Items/MovingPlatform", "name": "Platform1", "position": [0, 0, 0]}]}})";
    LevelDocument d = LevelDocument::FromText(text, "t.json");
    // The text gives no rotation, so -90 can only come from the template. Saving leaves the key
    // out again because the value equals the template's.
    EXPECT_EQ(d.Find("Platform1")->rotation, -90);
    EXPECT_FALSE(d.ToJson()["object"]["children"][0].contains("rotation"));
    d.Find("Platform1")->rotation = 0;
    // A left-out key would read back as -90, so 0 has to be written although it looks like a
    // default.
    EXPECT_EQ(d.ToJson()["object"]["children"][0]["rotation"], engine::Json::parse("[0, 0, 0]"));
    EXPECT_EQ(LevelDocument::FromText(d.ToText(), "again").Find("Platform1")->rotation, 0);
}

TEST(LevelDocumentTest, AFaultNamesTheFileThePlaceAndTheReason) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"note": 3, "object": {"children": []}})", "my.json: note: expected a string"},
        {R"({"object": {"children": [{"template": "Blocks/X", "name": "A"}]}})",
         "my.json: object.children[0].template: expected an item template"},
        {R"({"object": {"children": [{"template": "Items/Hero"}]}})", "my.json: object.children[0]: an item needs a \"name\""},
        {R"({"object": {"children": [{"template": "Items/Hero", "name": "A", "position": [0, "1", 0]}]}})",
         "my.json: object.children[0].position[1]: expected a number"},
        {R"({"verify": {"traps": [["Nope"]]}, "object": {"children": []}})",
         "my.json: verify.traps[0][0]: no item named \"Nope\""},
        {R"({"note": "x"})", "my.json: document: a level needs an \"object\""},
        {R"({"object": )", "my.json"},
    };
    // The expected message is looked for as a part of the real one. That is why the text cut off
    // in the middle asks only for the file name: the rest of that message is the parser's own
    // wording.
    for (const auto& [text, message] : cases) {
        try {
            LevelDocument::FromText(text, "my.json");
            ADD_FAILURE() << "read: " << text;
        } catch (const engine::ContentError& e) { EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what(); }
    }
}

// Each edit, undone, gives the level before it back; redone, the level after it.
TEST(LevelEditorTest, EachEditUndoneAndRedoneGivesTheSameDocument) {
    // Entries are independent of each other, as each runs on a fresh fixture. A new entry must
    // change the document and must count as exactly one step of the history, however many calls it
    // makes.
    const std::vector<std::pair<std::string, std::function<void(LevelEditor&)>>> edits = {
        {"add a destroyable block",
         [](LevelEditor& e) {
             e.Add("DestroyableBlock", {1.1, 2.3});
         }},
        {"add an explosive block",
         [](LevelEditor& e) {
             e.Add("TntBlock", {-1, 0});
         }},
        {"add a crate",
         [](LevelEditor& e) {
             e.Add("Crate", {0, 1});
         }},
        {"add a mover",
         [](LevelEditor& e) {
             e.Add("MovingPlatform", {0, -3});
         }},
        {"add a beam",
         [](LevelEditor& e) {
             e.Add("TurningBeam", {2, -3});
         }},
        {"add a second hero (moves it)",
         [](LevelEditor& e) {
             e.Add("Hero", {2, 2});
         }},
        {"move",
         [](LevelEditor& e) {
             e.Select("Block1");
             e.Move({0.3, -0.6});
         }},
        {"drag two",
         [](LevelEditor& e) {
             e.Select("Block1");
             e.Select("Tnt1", true);
             // The selection made before the drag and both moves within it have to fold into a
             // single step.
             e.BeginDrag();
             e.DragBy({0.2, 0.1});
             e.DragBy({1.0, 0.5});
             e.EndDrag();
         }},
        {"rotate",
         [](LevelEditor& e) {
             e.Select("Strong1");
             e.Rotate(15);
         }},
        {"resize",
         [](LevelEditor& e) {
             // Resize names its item, while Move, Rotate, Duplicate and Delete work on the
             // selection and need a Select first.
             e.Resize("Block1", {1.3, 0.4});
         }},
        {"duplicate",
         [](LevelEditor& e) {
             e.Select("Block1");
             e.Duplicate();
         }},
        {"delete a hinted block",
         [](LevelEditor& e) {
             // Taking the front needs at least one hinted block in the fixture; the trap entry
             // below likewise needs a first trap that is not empty.
             e.Select(e.document().HintOrder().front());
             e.Delete();
         }},
        {"delete a trap's block",
         [](LevelEditor& e) {
             e.Select(e.document().traps.front().front());
             e.Delete();
         }},
        {"hint tap", [](LevelEditor& e) { e.HintTap("Block3"); }},
        {"hint tap with a time", [](LevelEditor& e) { e.HintTap("Block3", 4.0); }},
        {"hint tap again (out of the order)", [](LevelEditor& e) { e.HintTap(e.document().HintOrder().front()); }},
        {"clear hints", [](LevelEditor& e) { e.ClearHints(); }},
        {"new trap", [](LevelEditor& e) { e.AddTrap(); }},
        {"trap tap with a time", [](LevelEditor& e) { e.TrapTap("Block3", 1.5); }},
        {"remove a trap", [](LevelEditor& e) { e.RemoveTrap(0); }},
        {"note", [](LevelEditor& e) { e.SetNote("Two blasts, one ball."); }},
        {"speed of a mover", [](LevelEditor& e) { e.SetSpeed("Platform1", 0.75); }},
        {"ends of a mover",
         [](LevelEditor& e) {
             e.SetMoverEnds("Platform1", {-2, -1}, {-2, 1.5});
         }},
        {"movers needed", [](LevelEditor& e) { e.SetMovers(false); }},
        {"add a trapdoor",
         [](LevelEditor& e) {
             e.Add("Trapdoor", {-1, 1});
         }},
        {"add a seesaw",
         [](LevelEditor& e) {
             e.Add("Seesaw", {1, -1});
         }},
        {"add a weight",
         [](LevelEditor& e) {
             e.Add("Weight", {2, 1});
         }},
        {"limits of a trapdoor", [](LevelEditor& e) { e.SetHingeLimits("Trapdoor1", -45, 0); }},
        {"limits of a seesaw", [](LevelEditor& e) { e.SetHingeLimits("Seesaw1", -10, 25); }},
        {"resize a seesaw",
         [](LevelEditor& e) {
             e.Resize("Seesaw1", {4, 0.25});
         }},
        {"turn a weight",
         [](LevelEditor& e) {
             e.Select("Weight1");
             e.Rotate(-30);
         }},
    };
    for (const auto& [what, edit] : edits) {
        LevelEditor e = Fixture();
        // A copy, not a reference, since the edit changes the editor's document.
        const LevelDocument before = e.document();
        edit(e);
        const LevelDocument after = e.document();
        // Without this check an edit that did nothing would pass all the undo and redo checks
        // below.
        EXPECT_NE(after, before) << what << ": changed nothing";
        EXPECT_EQ(LevelDocument::FromJson(after.ToJson(), what), after) << what << ": not written as it is";
        // Several calls (select, then edit; a drag of many moves) are still one step.
        while (e.CanUndo()) e.Undo();
        EXPECT_EQ(e.document(), before) << what;
        while (e.CanRedo()) e.Redo();
        EXPECT_EQ(e.document(), after) << what;
        // The redo loop has left the editor at its last step, so one undo must reach the start. An
        // edit recorded as two steps would stop halfway here, which the loops above cannot notice.
        e.Undo();
        EXPECT_EQ(e.document(), before) << what << ": more than one step";
    }
}

TEST(LevelEditorTest, AWholeSessionUndoesToTheStartAndRedoesToItsEnd) {
    LevelEditor e;
    e.Add("Hero", {0, 3});
    e.Add("Star", {0, -2});
    const std::string b = e.Add("DestroyableBlock", {0, 2.4});
    e.HintTap(b);
    e.Select(b);
    e.Duplicate();
    e.Rotate(-30);
    e.SetNote("First tap opens the way.");
    // Three adds, the hint tap, the duplicate, the turn and the note make seven. Select is not
    // counted, as it leaves the document alone.
    ASSERT_EQ(e.historySize(), 7u);
    const LevelDocument end = e.document();
    // Undo and Redo return false once nothing is left, which ends these loops.
    while (e.Undo()) {}
    EXPECT_EQ(e.document(), LevelDocument{});
    while (e.Redo()) {}
    EXPECT_EQ(e.document(), end);
    // A new edit after an undo drops what could be redone.
    e.Undo();
    e.Add("Crate", {1, 1});
    // The undone step was the note; adding the crate starts another branch, so the note can no
    // longer be redone.
    EXPECT_FALSE(e.CanRedo());
}

TEST(LevelEditorTest, EditsKeepTheGridTheHintOrderAndTheTraps) {
    // Level 32: five hinted taps with times, traps with times.
    LevelEditor e(Shipped(32));
    // The order and times are copied now because the deletion below changes both.
    const auto order = e.document().HintOrder();
    ASSERT_GE(order.size(), 2u);
    const auto times = e.document().hintTimes;
    // The first hinted block goes: the rest close up, its time goes with it.
    e.Select(order.front());
    e.Delete();
    const auto after = e.document().HintOrder();
    EXPECT_EQ(after, std::vector<std::string>(order.begin() + 1, order.end()));
    // Hint numbers start at 1 and stay without gaps: the block that was second of five is now
    // first of four.
    EXPECT_EQ(e.document().Find(after.front())->Hint(), 1);
    if (!times.empty()) { EXPECT_EQ(e.document().hintTimes, std::vector<double>(times.begin() + 1, times.end())); }
    for (const auto& trap : e.document().traps) {
        // A trap that loses its last block must not stay behind as an empty list.
        EXPECT_FALSE(trap.empty());
        for (const auto& n : trap) EXPECT_NE(n, order.front());
    }
    // A drag lands the first selected item on the grid; with the grid off it goes where it is put.
    const std::string c = e.Add("Crate", {0.1, 0.1});
    // With the grid on, 0.1 goes to 0 on both axes.
    EXPECT_EQ(e.document().Find(c)->position, glm::dvec2(0, 0));
    // No Select is needed, because Add leaves the new item selected.
    e.BeginDrag();
    e.DragBy({0.37, 0.9});
    e.EndDrag();
    // The results fit a grid step of 0.25: 0.37 is nearest to 0.25, and 0.9 is nearest to 1.0.
    EXPECT_EQ(e.document().Find(c)->position, glm::dvec2(0.25, 1.0));
    e.snap = false;
    e.Move({0.01, 0});
    // 0.25 + 0.01 stays 0.26 instead of going back to 0.25. The comparison allows for rounding, as
    // these decimals are not exact in binary.
    EXPECT_DOUBLE_EQ(e.document().Find(c)->position.x, 0.26);
    // Picking finds a turned item by its box, and the box selection takes what lies in it.
    EXPECT_EQ(e.ItemAt({0.26, 1.0}), c);
    e.BoxSelect({-0.5, 0.5}, {0.5, 1.5});
    // The crate at (0.26, 1.0) lies in the box. The list must match exactly, so the test also
    // relies on no other item of level 32 being picked up there.
    EXPECT_EQ(e.selection(), std::vector<std::string>{c});
}

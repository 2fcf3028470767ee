/*
 * Pins down the language of session scripts by parsing short texts and looking at the commands or
 * the error that come out. The tests for good input go mostly through One, which parses a single
 * line and hands back its command; the tests for bad input go through ErrorOf, which turns the
 * thrown ScriptError into its message. Nothing here carries out a command, so a click or a drag is
 * checked only as parsed data. The tests share no state and can run in any order.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/SessionScript.h"

using ::testing::HasSubstr;
using Kind = SessionCommand::Kind;

namespace {

// Parses one line that should give exactly one command. The name "s.txt" is only a label for
// messages: Parse works on the text it is given.
SessionCommand One(const std::string& line) {
    SessionScript s = SessionScript::Parse(line, "s.txt");
    // A non-fatal check, because the fatal ASSERT macros return without a value and so cannot be
    // used in a function that returns one.
    EXPECT_EQ(s.commands.size(), 1u) << line;
    // With no command the failure is already recorded; the default command keeps the index from
    // running past the end of an empty vector, so the caller's own checks can still run.
    return s.commands.empty() ? SessionCommand{} : s.commands[0];
}

// Gives the message of the ScriptError that the text causes. Another type of exception is not
// caught here and fails the calling test.
std::string ErrorOf(const std::string& text) {
    try {
        SessionScript::Parse(text, "s.txt");
    } catch (const ScriptError& e) { return e.what(); }
    // Reached only when nothing was thrown. The marker contains none of the expected messages, so
    // a bad line that parses fails its check and shows "(parsed)" as the reason.
    return "(parsed)";
}

}  // namespace

TEST(SessionScript, EachCommandReadsItsArguments) {
    // A line and the fields it should fill. Fields a command does not use are expected at their
    // empty or zero value, so an argument that lands in the wrong field fails too.
    struct Case {
        std::string line;
        Kind kind;
        std::string name, text;
        double seconds;
    };
    // Besides one form per command, the rows fix the finer rules. Quotes keep inner spaces and a
    // #, and \" gives a plain quote. Screen and key names come out in lower case ("Win" becomes
    // "win"), while object and event names keep their case. A wait until without "within" gets
    // kDefaultWithin. A drag from a point leaves the name empty; its coordinates are checked in
    // the next test.
    const Case cases[] = {
        {"click Play", Kind::Click, "Play", "", 0},
        {"click Level 12", Kind::Click, "Level 12", "", 0},
        {"click \"Level  3\"", Kind::Click, "Level  3", "", 0},
        {"click Map/Back", Kind::Click, "Map/Back", "", 0},
        {"tap Block1", Kind::TapName, "Block1", "", 0},
        {"tap Block 2", Kind::TapName, "Block 2", "", 0},
        {"wait 1.5", Kind::Wait, "", "", 1.5},
        {"wait until GAME_WIN", Kind::WaitEvent, "GAME_WIN", "", SessionScript::kDefaultWithin},
        {"wait until GAME_LOOSE within 12", Kind::WaitEvent, "GAME_LOOSE", "", 12},
        {"wait until screen map", Kind::WaitScreen, "map", "", SessionScript::kDefaultWithin},
        {"wait until screen Win within 0.5", Kind::WaitScreen, "win", "", 0.5},
        {"expect screen level", Kind::ExpectScreen, "level", "", 0},
        {"expect text Caption \"LEVEL 1\"", Kind::ExpectText, "Caption", "LEVEL 1", 0},
        {"expect text Level Caption \"say \\\"hi\\\" # not a comment\"", Kind::ExpectText, "Level Caption",
         "say \"hi\" # not a comment", 0},
        {"expect stored currentLevel 2", Kind::ExpectStored, "currentLevel", "2", 0},
        {"expect stored name \"two words\"", Kind::ExpectStored, "name", "two words", 0},
        {"key Escape", Kind::Key, "escape", "", 0},
        {"key R", Kind::Key, "r", "", 0},
        {"key F11", Kind::Key, "f11", "", 0},
        {"key Left Shift", Kind::Key, "left shift", "", 0},
        {"type \"12\"", Kind::Type, "", "12", 0},
        {"screenshot shots/menu.png", Kind::Screenshot, "shots/menu.png", "", 0},
        {"screenshot \"my shot.png\"", Kind::Screenshot, "my shot.png", "", 0},
        {"quit", Kind::Quit, "", "", 0},
        {"key Ctrl+Z", Kind::Key, "z", "", 0},
        {"key ctrl+shift+z", Kind::Key, "z", "", 0},
        {"drag Block1 to 540 900", Kind::Drag, "Block1", "", 0},
        {"drag \"Block 2\" to 1 2", Kind::Drag, "Block 2", "", 0},
        {"drag 10 20 to 30 40", Kind::Drag, "", "", 0},
        {"expect selected Strong2", Kind::ExpectSelected, "Strong2", "", 0},
        {"press \"Strong block\"", Kind::Press, "Strong block", "", 0},
        {"press Save", Kind::Press, "Save", "", 0},
        {"expect objects 5", Kind::ExpectObjects, "", "", 0},
        {"wait until checks within 60", Kind::WaitChecks, "", "", 60},
    };
    // The line is streamed into each check, since a failure inside the loop would otherwise not
    // tell which row it belongs to.
    for (const Case& c : cases) {
        const SessionCommand got = One(c.line);
        EXPECT_EQ(got.kind, c.kind) << c.line;
        EXPECT_EQ(got.name, c.name) << c.line;
        EXPECT_EQ(got.text, c.text) << c.line;
        EXPECT_DOUBLE_EQ(got.seconds, c.seconds) << c.line;
    }
}

TEST(SessionScript, KeyModifiersDragPointsAndObjectCounts) {
    // Modifiers come out as names of left-hand keys, in the order written, and apart from the key
    // itself: "Ctrl+Shift+Z" gives "left ctrl" and "left shift" here, and the key "z" in the table
    // above.
    const SessionCommand k = One("key Ctrl+Shift+Z");
    EXPECT_EQ(k.modifiers, (std::vector<std::string>{"left ctrl", "left shift"}));
    EXPECT_TRUE(One("key Z").modifiers.empty());
    const SessionCommand d = One("drag 10 20 to 30.5 40");
    EXPECT_FLOAT_EQ(d.x, 10);
    EXPECT_FLOAT_EQ(d.y, 20);
    EXPECT_FLOAT_EQ(d.toX, 30.5f);
    EXPECT_FLOAT_EQ(d.toY, 40);
    EXPECT_EQ(One("expect objects 12").count, 12);
}

// Unquoted names may contain spaces and digits, so a tap is a point only when its argument is
// exactly two numbers. "540 960.5" is a point, "540" alone is a name, and quotes make even digits
// a name.
TEST(SessionScript, TapWithTwoNumbersIsAPointOtherwiseAName) {
    const SessionCommand p = One("tap 540 960.5");
    EXPECT_EQ(p.kind, Kind::TapPoint);
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 960.5f);
    EXPECT_EQ(One("tap 540").kind, Kind::TapName);
    EXPECT_EQ(One("tap \"12\"").kind, Kind::TapName);
}

TEST(SessionScript, CommentsBlankLinesAndLineNumbersAndTheSourceAsWritten) {
    const SessionScript s = SessionScript::Parse("# a session\n\n  click Play   # to the map\r\nwait 2\n   \n", "s.txt");
    // Fatal, because the checks below index both commands.
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].source, "click Play");
    EXPECT_EQ(s.commands[1].line, 4);
    EXPECT_EQ(s.commands[1].source, "wait 2");
}

TEST(SessionScript, ABadLineIsAnErrorWithTheFileTheLineAndWhy) {
    const struct {
        std::string text, message;
    } cases[] = {
        {"jump 3", "s.txt:1: unknown command \"jump\""},
        {"click Play\nclick", "s.txt:2: click: expected a name"},
        {"wait", "s.txt:1: wait: expected SECONDS"},
        {"wait soon", "s.txt:1: wait: expected a number of seconds, got \"soon\""},
        {"wait -1", "s.txt:1: wait: seconds must be above 0"},
        {"wait 0", "s.txt:1: wait: seconds must be above 0"},
        {"wait 1 2", "s.txt:1: wait: expected one number of seconds"},
        {"wait until GAME_WON", "s.txt:1: wait until: unknown event \"GAME_WON\""},
        {"wait until GAME_WIN within", "s.txt:1: wait until: expected one event name"},
        {"wait until GAME_WIN within ever", "expected a number of seconds, got \"ever\""},
        {"wait until screen shop",
         "s.txt:1: wait until screen: unknown screen \"shop\" (menu, map, level, win, lose, settings, ending, custom)"},
        {"expect screen", "s.txt:1: expect screen: expected one screen name"},
        {"expect colour red", "s.txt:1: expect: unknown check \"colour\""},
        {"expect text Caption LEVEL", "s.txt:1: expect text: expected a label's name and the quoted text"},
        {"expect stored currentLevel", "s.txt:1: expect stored: expected a key and a value"},
        {"click \"Level 1", "s.txt:1: the quoted text has no closing \""},
        {"click Le\"vel", "s.txt:1: a \" inside a word"},
        {"key Hyper", "s.txt:1: key: unknown key \"Hyper\""},
        {"key F13", "s.txt:1: key: unknown key \"F13\""},
        {"screenshot a b", "s.txt:1: screenshot: expected one file name"},
        {"quit now", "s.txt:1: quit: takes nothing after it"},
        {"type 12", "s.txt:1: type: expected the quoted text to type"},
        {"tap -1 5", "s.txt:1: tap: screen pixels are 0 or more"},
        {"\n\n\"click\" Play", "s.txt:3: a line starts with a command"},
        {"key Hyper+Z", "s.txt:1: key: unknown modifier \"Hyper\" (Ctrl, Shift or Alt, as in key Ctrl+Z)"},
        {"key Ctrl+Hyper", "s.txt:1: key: unknown key \"Hyper\""},
        {"drag Block1", "s.txt:1: drag: expected NAME or X Y, then \"to X Y\""},
        {"drag Block1 to 540", "s.txt:1: drag: expected NAME or X Y, then \"to X Y\""},
        {"drag Block1 to here now", "s.txt:1: drag: expected NAME or X Y, then \"to X Y\""},
        {"drag to 5 5", "s.txt:1: drag: expected a name"},
        {"drag -1 5 to 5 5", "s.txt:1: drag: screen pixels are 0 or more"},
        {"expect objects", "s.txt:1: expect objects: expected a whole number"},
        {"expect objects 2.5", "s.txt:1: expect objects: expected a whole number"},
        {"expect objects 1e82", "s.txt:1: expect objects: expected a whole number"},
        {"expect selected", "s.txt:1: expect selected: expected a name"},
        {"press", "s.txt:1: press: expected a name"},
        {"wait until checks soon", "s.txt:1: wait until: expected one event name"},
    };
    // A substring is enough, so a row may leave out the file and line, as the one for "within
    // ever" does.
    for (const auto& c : cases) EXPECT_THAT(ErrorOf(c.text), HasSubstr(c.message)) << c.text;
}

TEST(SessionScript, AMissingFileIsAnErrorNamingIt) {
    try {
        SessionScript::Load("/nonexistent/session.txt");
        // Runs only if Load returns, so a missing file cannot pass as an empty script.
        FAIL() << "loaded";
    } catch (const ScriptError& e) { EXPECT_THAT(e.what(), HasSubstr("/nonexistent/session.txt: file not found")); }
}

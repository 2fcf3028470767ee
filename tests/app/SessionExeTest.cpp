/*
 * Runs the built game as a child process, records scripted sessions to replay files and plays them
 * back, judging by exit code and printed text. Each test works in its own scratch folder: Record
 * plays an example script there and returns the replay file, which a test loads through
 * InputRecording or reads as raw bytes, alters if it needs to, and hands back with --replay. Exit
 * code 0 means the same end, 1 a different end or a failed expectation, 2 a file or arguments the
 * game refuses.
 */
#include <stdlib.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/InputRecording.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// The real executable on a scratch folder: its own data folder and no configuration file.
class SessionExe : public ::testing::Test {
  protected:
    // The arguments are pasted into a shell command line as they are, so callers put their own
    // single quotes around paths.
    GameRun Game(const std::string& args) {
        return RunCaptured(
            "XDG_CONFIG_HOME='" + (scratch / "config").string() + "' '" + TS_GAME_EXE + "' --log-level warning " + args, scratch);
    }
    // Binary mode keeps every byte, which the damaged replays depend on. An existing file of that
    // name is overwritten, so a loop can reuse one name.
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = scratch / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    // Runs given the same name share one settings store, which is how progress passes from one
    // recorded session to the next.
    std::string Data(const std::string& name) { return "--data-dir '" + (scratch / name).string() + "'"; }
    // Records an example session (by default the first, played from the menu).
    fs::path Record(const std::string& session = "first-three-levels") {
        // Named after the session, so two recordings in one test do not overwrite each other.
        const fs::path file = scratch / (session + ".replay");
        const GameRun r = Game("--headless " + Data("data") + " --script scripts/sessions/" + session + ".txt --record '" +
                               file.string() + "'");
        // Only EXPECT fits here, as ASSERT needs a void function. After a failed recording the
        // caller therefore still goes on with the path.
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_THAT(r.out, HasSubstr("recorded "));
        return file;
    }
    TempFolder folder{"ts-session"};
    // Must stay below folder: members are initialised in order of declaration and this one reads
    // folder's path.
    fs::path scratch = folder.path();
};

}  // namespace

TEST_F(SessionExe, ARecordedSessionReplaysToTheSameEventsFramesAndBodyPoses) {
    const fs::path file = Record();
    const InputRecording rec = InputRecording::Load(file);
    int wins = 0;
    // Each matching event adds 1, so three levels won give 3.
    for (const auto& e : rec.events) wins += e.name == "GAME_WIN";
    EXPECT_EQ(wins, 3);
    EXPECT_FALSE(rec.bodies.empty());
    EXPECT_FALSE(rec.inputs.empty());
    EXPECT_TRUE(rec.store.empty()) << "a new player's store";

    // Played back on another folder: the recorded store is used, the folder is left alone.
    const GameRun r = Game("--replay '" + file.string() + "' " + Data("elsewhere"));
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // The expected counts come from the recording itself, so the check holds however many frames
    // the session takes.
    EXPECT_THAT(r.out, HasSubstr("replay: the same end after " + std::to_string(rec.frames.size()) +
                                 " frames: " + std::to_string(rec.events.size()) + " events in the same frames"));
    EXPECT_FALSE(fs::exists(scratch / "elsewhere"));

    // Another session recorded on the same folder starts from the progress the first left.
    const fs::path second = Record("settings-off-and-on");
    bool progress = false;
    // The key is compared first because std::get throws when the value holds another type. Three
    // wins leave level 4 as the highest opened.
    for (const auto& e : InputRecording::Load(second).store) progress |= e.key == "maxOpenedLevel" && std::get<int>(e.value) == 4;
    EXPECT_TRUE(progress);
    EXPECT_EQ(Game("--replay '" + second.string() + "'").exitCode, 0);
}

TEST_F(SessionExe, AReplayThatComesToAnotherEndSaysWhere) {
    const InputRecording rec = InputRecording::Load(Record());
    // A body a hair away from where it ended.
    InputRecording moved = rec;
    // Moves x to the neighbouring float, for instance from 1.0 to about 1.0000001, so a comparison
    // with a tolerance would miss the change.
    moved.bodies.back().position.x = std::nextafter(moved.bodies.back().position.x, 100.0f);
    // A file written by Save is accepted on loading, so the run reaches the comparison of ends and
    // gives 1, not 2.
    moved.Save(scratch / "moved.replay");
    GameRun r = Game("--replay '" + (scratch / "moved.replay").string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.out, HasSubstr("replay: a different end: body \"" + rec.bodies.back().path + "\": recorded position"));
    // The input after the second win gone: the third level is not won.
    InputRecording lost = rec;
    // Becomes the frame of the second win. With wins at frames 400, 900 and 1500 it ends as 900;
    // the counter rises only on GAME_WIN because the name is tested first.
    long second = 0;
    int wins = 0;
    for (const auto& e : rec.events)
        if (e.name == "GAME_WIN" && ++wins == 2) second = e.frame;
    // Strictly later inputs go; those in the frame of the win itself stay.
    std::erase_if(lost.inputs, [&](const InputRecording::Input& i) { return i.frame > second; });
    lost.Save(scratch / "lost.replay");
    r = Game("--replay '" + (scratch / "lost.replay").string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.out, HasSubstr("replay: a different end: event "));
}

TEST_F(SessionExe, AnotherVersionOrADamagedReplayIsRefusedWithExitTwo) {
    const std::string good = ReadWhole(Record());
    std::string damaged = good;
    // Flips one bit near the end and leaves the length and the header as they were.
    damaged[damaged.size() - 30] ^= 0x01;
    std::string newer = good;
    // Overwrites the 19 characters of the header in place. The rest of the file, checksum
    // included, is unchanged, and the message must still be about the version.
    newer.replace(0, 19, "TUMBLESTAR-REPLAY 7");
    const struct {
        std::string text, message;
    } cases[] = {
        {damaged, "damaged replay file: its checksum does not match its contents"},
        {good.substr(0, good.size() / 2), "damaged replay file: its checksum does not match its contents"},
        {newer, "replay format version 7 is not supported; this build reads version 1 only"},
        {"hello\n", "not a replay file"},
    };
    for (const auto& c : cases) {
        const fs::path p = Write("bad.replay", c.text);
        const GameRun r = Game("--replay '" + p.string() + "'");
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_THAT(r.err, HasSubstr("tumblestar: " + p.string() + ": " + c.message));
    }
}

TEST_F(SessionExe, ScriptExitCodesTwoForAScriptThatDoesNotParseOneForAFailedExpectation) {
    // The unknown event stands on the second line, hence the ":2:" in the expected message.
    const fs::path bad = Write("bad.txt", "click Play\nwait until GAME_WON\n");
    GameRun r = Game("--headless " + Data("data") + " --script '" + bad.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.err, HasSubstr(bad.string() + ":2: wait until: unknown event \"GAME_WON\""));
    EXPECT_EQ(r.out, "") << "nothing runs before the script has parsed";

    const fs::path failing = Write("fail.txt", "expect screen menu\nclick Play\nexpect screen level\nquit\n");
    r = Game("--headless " + Data("data") + " --script '" + failing.string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.out, HasSubstr(failing.string() + ":2: click Play"));
    EXPECT_THAT(r.err, HasSubstr(failing.string() + ":3: expect screen level: FAILED: the screens shown are \"map\""));

    r = Game("--headless --script '" + failing.string() + "' --replay '" + failing.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
}

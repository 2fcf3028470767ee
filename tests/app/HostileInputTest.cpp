#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/InputRecording.h"
#include "engine/ads/DeviceIdentity.h"
#include "engine/services/SqliteSettingsStore.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The real executable on a scratch folder with hostile files in it. A run that would block on a
// FIFO or read a device until memory runs out is stopped by `timeout`, so it fails instead of
// hanging the suite; the limit is far above any clean refusal's time.
class HostileInput : public ::testing::Test {
  protected:
    GameRun Game(const std::string& args) {
        return RunCaptured("XDG_CONFIG_HOME='" + (scratch / "config").string() + "' timeout -s KILL 120 '" + TS_GAME_EXE +
                               "' --log-level warning --data-dir '" + (scratch / "data").string() + "' " + args,
                           scratch);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = scratch / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    fs::path Fifo(const std::string& name) {
        const fs::path p = scratch / name;
        EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        return p;
    }
    std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }
    TempFolder folder{"ts-hostile"};
    fs::path scratch = folder.path();
};

// Every file the game is handed on its command line: a FIFO never blocks, a device is never read,
// a file over its kind's cap is refused before it is parsed.
TEST_F(HostileInput, EveryFileGivenIsReadBoundedAndOnlyWhenItIsARegularFile) {
    const std::string big(17u << 20, ' ');
    const struct {
        std::string args;
        int code;
        std::string says;
    } rows[] = {
        {"--config " + Q(Fifo("config.fifo")), 2, "config.fifo: is a FIFO, not a configuration file"},
        {"--config /dev/zero", 2, "/dev/zero: is a device, not a configuration file"},
        {"--config " + Q(scratch), 2, "is a folder, not a configuration file"},
        {"--config " + Q(Write("big.toml", std::string(65 * 1024, '#'))), 2,
         "larger than 64 KiB, too large for a configuration file"},
        {"--headless --script " + Q(Fifo("script.fifo")), 2, "script.fifo: is a FIFO, not a session script"},
        {"--headless --script /dev/urandom", 2, "/dev/urandom: is a device, not a session script"},
        {"--headless --script " + Q(Write("big.txt", std::string((1u << 20) + 1, '#'))), 2,
         "larger than 1 MiB, too large for a session script"},
        {"--replay " + Q(Fifo("replay.fifo")), 2, "replay.fifo: is a FIFO, not a replay file"},
        {"--replay /dev/zero", 2, "/dev/zero: is a device, not a replay file"},
        {"--replay " + Q(Write("big.replay", big)), 2, "larger than 16 MiB, too large for a replay file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args);
        const GameRun r = Game(row.args);
        EXPECT_EQ(r.exitCode, row.code) << r.err;
        EXPECT_THAT(r.err, HasSubstr(row.says));
    }
}

// A replay whose checksum is right but that states more play than a replay holds is refused
// before anything is allocated for it.
TEST_F(HostileInput, AReplayStatingMorePlayThanAReplayHoldsIsRefused) {
    InputRecording rec;
    rec.frames.push_back({1.0 / 60, 1, 1080, 1920});
    const std::string good = rec.Serialize();
    // The body changed and given its own checksum: the file is whole, only its counts are hostile.
    const size_t bodyAt = good.find('\n', good.find('\n') + 1) + 1;
    const std::string body = good.substr(bodyAt);
    const struct {
        std::string from, to;
        std::string says;
    } rows[] = {
        {"1920,1]", "1920,100000000]", "out of range (100000000)"},
        {"1920,1]", "1920,1000000],\n  [0.016,1,1080,1920,1]", "more than 1000000 frames"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.to);
        std::string hostile = body;
        const size_t at = hostile.find(row.from);
        ASSERT_NE(at, std::string::npos) << body;
        hostile.replace(at, row.from.size(), row.to);
        try {
            InputRecording::Parse(InputRecording::WithChecksum(hostile), "hostile.replay");
            ADD_FAILURE() << "accepted";
        } catch (const RecordingError& e) { EXPECT_THAT(e.what(), HasSubstr(row.says)); }
    }
}

// Every numeric key of the configuration has its range; a value outside it stops the start with
// the key and the range, before anything runs.
TEST_F(HostileInput, EveryNumericConfigurationKeyIsRefusedOutsideItsStatedRange) {
    const struct {
        std::string text;
        std::string says;
    } rows[] = {
        {"[ads.local]\ncountdown = 1e308\n", "ads.local.countdown"},
        {"[ads.local]\ncountdown = 0\n", "ads.local.countdown"},
        {"[ads.local]\nlatency = -1\n", "ads.local.latency"},
        {"[ads.local]\nlatency = 1e300\n", "ads.local.latency"},
        {"[ads.local]\nauto_close = 1e20\n", "ads.local.auto_close"},
        {"[ads.local]\nbanner_refresh = 1e9\n", "ads.local.banner_refresh"},
        {"[ads.local]\nfill_rate = 1.5\n", "ads.local.fill_rate"},
        {"[ads.local]\nrevenue_max = 1e300\n", "ads.local.revenue_max"},
        {"[ads.local]\nrevenue_min = -0.5\n", "ads.local.revenue_min"},
        {"[window]\nmsaa = 1\n", "must be 0, 2, 4 or 8"},
        {"[window]\nmsaa = 16\n", "must be 0, 2, 4 or 8"},
        {"[window]\nui_scale = 1e308\n", "window.ui_scale"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const GameRun r = Game("--headless --frames 1 --config " + Q(Write("c.toml", row.text)));
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_THAT(r.err, HasSubstr(row.says));
        EXPECT_THAT(r.out, Not(HasSubstr("screens:")));
    }
    // The edges of the ranges are taken.
    const GameRun edge =
        Game("--headless --frames 1 --config " +
             Q(Write("c.toml", "[window]\nmsaa = 8\n[ads.local]\ncountdown = 3600\nlatency = 0\nrevenue_max = 1000\n")));
    EXPECT_EQ(edge.exitCode, 0) << edge.err;
}

// Each row: a --record path that must not be written over; it is refused before the session
// plays, and the path and its folder are as they were.
TEST_F(HostileInput, ARecordingPathIsCheckedBeforeTheRunAndAFailureLeavesNothingBehind) {
    const fs::path dir = scratch / "dir";
    fs::create_directories(dir);
    const fs::path script = Write("one.txt", "expect screen menu\n");
    const struct {
        fs::path path;
        std::string says;
    } rows[] = {
        {dir, "is a folder"},
        {"/dev/full", "is a device"},
        {Fifo("record.fifo"), "is a FIFO"},
        {scratch / "missing" / "out.replay", "does not exist"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.string());
        const GameRun r = Game("--headless --script " + Q(script) + " --record " + Q(row.path));
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_THAT(r.err, HasSubstr(row.says));
        EXPECT_THAT(r.out, Not(HasSubstr("expect screen menu")));  // refused before it played
    }
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    for (const auto& e : fs::directory_iterator(scratch))
        EXPECT_THAT(e.path().filename().string(), Not(HasSubstr(".part"))) << e.path();
    EXPECT_FALSE(fs::exists(scratch / "dir.part"));

    // A regular file is replaced whole, and the advertising identifier stays on this machine.
    const std::string id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    engine::SqliteSettingsStore(scratch / "data").SetString(engine::ads::DeviceIdentity::kAdvertisingIdKey, id);
    const fs::path file = Write("old.replay", "old");
    const GameRun r = Game("--headless --script " + Q(script) + " --record " + Q(file));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string replay = ReadWhole(file);
    EXPECT_THAT(replay, HasSubstr("TUMBLESTAR-REPLAY"));
    EXPECT_THAT(replay, Not(HasSubstr(id)));
    EXPECT_THAT(replay, Not(HasSubstr("50e\"")));
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(scratch)) files += e.path().filename().string().rfind(".old.replay", 0) == 0;
    EXPECT_EQ(files, 0u);  // no temporary file left
}

// The shipped assets in a scratch folder of links, with the level folder its own, so that a row
// can put a hostile level in place of a real one.
fs::path AssetsWithLevel(const fs::path& at, const std::string& level, const std::function<void(const fs::path&)>& make) {
    const fs::path src = TS_SOURCE_DIR "/assets";
    fs::create_directories(at / "Levels");
    for (const auto& e : fs::directory_iterator(src))
        if (e.path().filename() != "Levels") fs::create_symlink(e.path(), at / e.path().filename());
    for (const auto& e : fs::directory_iterator(src / "Levels"))
        if (e.path().filename() != level + ".json") fs::create_symlink(e.path(), at / "Levels" / e.path().filename());
    make(at / "Levels" / (level + ".json"));
    return at;
}

std::string Crates(int count, double spacing) {
    std::string out = "{\"object\": {\"name\": \"Level2\", \"children\": [\n";
    out += "  {\"template\": \"Items/Hero\", \"name\": \"Hero\", \"position\": [0, 30, 0]},\n";
    out += "  {\"template\": \"Items/Star\", \"name\": \"Star\", \"position\": [0, -2, 0]}";
    for (int i = 0; i < count; ++i) {
        const int x = i % 40, y = i / 40;
        out += ",\n  {\"template\": \"Items/Crate\", \"name\": \"C" + std::to_string(i) + "\", \"position\": [" +
               std::to_string(x * spacing) + ", " + std::to_string(y * spacing) + ", 0]}";
    }
    return out + "\n]}}\n";
}

// Each row: level 2 made hostile, started from the map. It is refused with its reason at load:
// the map stays, no progress is stored, nothing crashes or runs out of memory. The last row is a
// big level within the limits, which starts.
TEST_F(HostileInput, ALevelOverItsLimitsIsRefusedAtLoadWithTheReasonAndChangesNoProgress) {
    const std::string real = ReadWhole(TS_SOURCE_DIR "/assets/Levels/2.json");
    auto text = [](std::string t) { return [t](const fs::path& p) { std::ofstream(p, std::ios::binary) << t; }; };
    const struct {
        std::string name;
        std::function<void(const fs::path&)> make;
        std::string says;  // empty: it starts
    } rows[] = {
        {"cut-short", text(real.substr(0, real.size() / 2)), "malformed JSON"},
        {"fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "is a FIFO, not a level"},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is a device, not a level"},
        {"two-megabytes", text(real + std::string(2u << 20, ' ')), "larger than 1 MiB, too large for a level"},
        {"1001-crates", text(Crates(1001, 2)), "more than 1000 colliders"},
        {"2000-on-one-spot", text(Crates(2000, 0)), "more than 1000 colliders"},
        {"800-on-one-spot", text(Crates(800, 0)), "pairs of bodies touch as the level starts"},
        {"600-apart", text(Crates(600, 1.5)), ""},
    };
    const fs::path script = Write("start2.txt",
                                  "click Play\nwait until screen map within 5\nclick Level 2\nwait 1\n"
                                  "expect stored currentLevel 1\nexpect stored maxOpenedLevel 2\nexpect screen map\n"
                                  "expect text LevelMap/Notice/Text \"Level 2 could not be opened.\"\n");
    const fs::path starts = Write("starts2.txt",
                                  "click Play\nwait until screen map within 5\nclick Level 2\n"
                                  "wait until screen level within 5\nexpect stored currentLevel 2\nwait 1\n");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path assets = AssetsWithLevel(scratch / ("assets-" + row.name), "2", row.make);
        fs::remove_all(scratch / "data");
        {
            engine::SqliteSettingsStore store(scratch / "data");
            store.SetInt("maxOpenedLevel", 2);
        }
        const GameRun r = Game("--headless --assets " + Q(assets) + " --script " + Q(row.says.empty() ? starts : script));
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        if (!row.says.empty()) {
            EXPECT_THAT(r.err, HasSubstr("level 2 not started"));
            EXPECT_THAT(r.err, HasSubstr(row.says));
        }
    }
}

// Next after a win, into a level whose template is cut short: no progress is stored, and the
// player is taken to the map, which says the level could not be opened (the popup's button does
// not just do nothing).
TEST_F(HostileInput, NextIntoALevelThatCannotStartLeavesProgressAndSaysSoOnTheMap) {
    const std::string real = ReadWhole(TS_SOURCE_DIR "/assets/Levels/2.json");
    const fs::path assets = AssetsWithLevel(
        scratch / "assets", "2", [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << real.substr(0, 200); });
    const fs::path script = Write("next.txt",
                                  "click Play\nwait until screen map within 5\nclick Level 1\nwait until screen level within 5\n"
                                  "wait 0.5\ntap Block1\nwait until screen win within 20\nclick Next\nwait 1\n"
                                  "expect stored currentLevel 1\nexpect stored maxOpenedLevel 1\n"
                                  "expect screen map\nexpect no screen level\nexpect no screen win\n"
                                  "expect text LevelMap/Notice/Text \"Level 2 could not be opened.\"\n");
    const GameRun r = Game("--headless --assets " + Q(assets) + " --script " + Q(script));
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_THAT(r.err, HasSubstr("level 2 not started"));
}

// With many levels open the map scrolls itself to the newest as it opens; a click on the first
// level right then either reaches it or says why not.
TEST_F(HostileInput, ClickingTheFirstLevelAsTheMapOpensOnAFarLevelStartsIt) {
    for (int opened : {30, 35, 40}) {
        SCOPED_TRACE(opened);
        fs::remove_all(scratch / "data");
        {
            engine::SqliteSettingsStore store(scratch / "data");
            store.SetInt("maxOpenedLevel", opened);
        }
        const fs::path script = Write("first.txt",
                                      "click Play\nclick Level 1\nwait until screen level within 5\n"
                                      "expect text LevelCaption \"LEVEL 1\"\nexpect stored currentLevel 1\n");
        const GameRun r = Game("--headless --script " + Q(script));
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    }
}

}  // namespace

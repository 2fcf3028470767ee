#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/InputRecording.h"
#include "engine/ads/DeviceIdentity.h"
#include "engine/services/SqliteSettingsStore.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct GameRun {
    int exitCode;
    std::string out;
    std::string err;
};

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The real executable on a scratch folder with hostile files in it. A run that would block on a
// FIFO or read a device until memory runs out is stopped by `timeout`, so it fails instead of
// hanging the suite; the limit is far above any clean refusal's time.
class HostileInput : public ::testing::Test {
protected:
    GameRun Game(const std::string& args) {
        const fs::path out = scratch / "out.txt", err = scratch / "err.txt";
        const std::string cmd = "XDG_CONFIG_HOME='" + (scratch / "config").string() + "' timeout -s KILL 120 '" + TS_GAME_EXE +
                                "' --log-level warning --data-dir '" + (scratch / "data").string() + "' " + args + " >'" + out.string() +
                                "' 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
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
        {"--config " + Q(Write("big.toml", std::string(65 * 1024, '#'))), 2, "larger than 64 KiB, too large for a configuration file"},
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
        } catch (const RecordingError& e) {
            EXPECT_THAT(e.what(), HasSubstr(row.says));
        }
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
    const GameRun edge = Game("--headless --frames 1 --config " +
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
    const std::string replay = Read(file);
    EXPECT_THAT(replay, HasSubstr("TUMBLESTAR-REPLAY"));
    EXPECT_THAT(replay, Not(HasSubstr(id)));
    EXPECT_THAT(replay, Not(HasSubstr("50e\"")));
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(scratch)) files += e.path().filename().string().rfind(".old.replay", 0) == 0;
    EXPECT_EQ(files, 0u);  // no temporary file left
}

}  // namespace

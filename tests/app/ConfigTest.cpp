/*
 * Runs the real game executable and checks how the configuration file, the command line and the
 * built-in defaults settle its values. Tests put a TOML file in place with Write, launch the game
 * with Start, and judge the exit code, stdout and stderr in the returned GameRun. Runs with
 * --print-config show the values in use, while headless runs show their effect. Files stay in
 * place between the runs of one test, so the order of writes and starts matters.
 */
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/SqliteSettingsStore.h"
#include "framework/Security/SecurityKeys.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Runs the game with a clean configuration environment: XDG_CONFIG_HOME and HOME point into the
// scratch folder unless the test gives them.
class ConfigRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only the path is set: the folder appears when a test writes a file there, so a test that
        // writes none runs on the defaults.
        xdg = scratch / "xdg";
        home = scratch / "home";
        fs::create_directories(home);
    }
    GameRun Start(const std::string& args, bool withXdg = true) {
        std::string env = "HOME='" + home.string() + "' ";
        // Without XDG the variable is set to empty and not just left out, since the game would
        // otherwise inherit the value of whoever runs the tests. The game then looks in .config
        // under HOME.
        env += withXdg ? "XDG_CONFIG_HOME='" + xdg.string() + "' " : "XDG_CONFIG_HOME= ";
        return RunCaptured(env + "'" + TS_GAME_EXE + "' " + args, scratch);
    }
    fs::path Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a game is started on it.
        std::ofstream(p) << text;
        return p;
    }
    TempFolder folder{"ts-config"};
    // Initialised from `folder`, which must therefore stay declared above it. `xdg` and `home`
    // stay empty until SetUp.
    fs::path scratch = folder.path(), xdg, home;
};

TEST_F(ConfigRun, AHeadlessStartBuildsTheRootAndLeavesTheModelsKeysInTheStore) {
    const fs::path data = scratch / "data";
    GameRun r = Start("--headless --frames 3 --data-dir '" + data.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The screen line is for debugging: not at the default level.
    EXPECT_THAT(r.err, Not(HasSubstr("GA.LogScreen")));
    EXPECT_THAT(r.err, HasSubstr("Ad SDK initialized"));
    // The same start again with only the log level changed, so the screen line's appearance is due
    // to the level.
    r = Start("--headless --frames 3 --log-level debug --data-dir '" + data.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr("GA.LogScreen( Main );"));
    EXPECT_THAT(r.out, HasSubstr("scene Main"));
    EXPECT_THAT(r.out, HasSubstr("screens: menu\n"));  // the game opens on the main menu
    // Opened after both runs have ended, so it reads what the game left on disk.
    engine::SqliteSettingsStore store(data);
    // The fallback of -1 differs from each value expected here, so a key that was never stored
    // fails the check.
    EXPECT_EQ(store.GetInt("currentLevel", -1), 1);
    EXPECT_EQ(store.GetInt("maxOpenedLevel", -1), 1);
    EXPECT_EQ(store.GetInt("lastLevelCompleted", -1), 0);
    EXPECT_EQ(store.GetInt("currentHints", -1), 2);
}

TEST_F(ConfigRun, PrintConfigShowsTheDefaultsWithTheProtectedKeysMasked) {
    const GameRun r = Start("--print-config");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("built-in defaults"));
    EXPECT_THAT(r.out, HasSubstr("log_level = \"info\""));
    EXPECT_THAT(r.out, HasSubstr("secret_key = \"********\""));
    // The keys are taken from the defaults in the code and not copied here, so the check follows
    // them if they change.
    const Framework::Security::SecurityKeys builtIn;
    for (const std::string& k : {builtIn.saltKey, builtIn.viKey, builtIn.secretKey}) EXPECT_THAT(r.out, Not(HasSubstr(k)));
}

// The file's values apply, the command line wins over them, and the keys never show.
TEST_F(ConfigRun, TheFileIsFoundInItsUsualPlacesAndFlagsWinOverIt) {
    const std::string text =
        "log_level = \"warning\"\ndata_dir = \"/from/file\"\n[protected_preferences]\nsecret_key = \"Zq9file1\"\n";
    // One row per place a file can come from. The "home" row turns XDG off so that the game has to
    // fall back to .config; the "flag" row puts the file where only --config can lead to it.
    const struct {
        const char* where;
        fs::path file;
        bool withXdg;
    } places[] = {{"xdg", xdg / "tumblestar" / "config.toml", true},
                  {"home", home / ".config" / "tumblestar" / "config.toml", false},
                  {"flag", scratch / "mine.toml", true}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.where);
        Write(p.file, text);
        const std::string flag = std::string(p.where) == "flag" ? "--config '" + p.file.string() + "' " : "";
        GameRun r = Start(flag + "--print-config", p.withXdg);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The printed source proves that this very file was read, and not one from another place.
        EXPECT_THAT(r.out, HasSubstr("from " + p.file.string()));
        EXPECT_THAT(r.out, HasSubstr("log_level = \"warning\""));
        EXPECT_THAT(r.out, HasSubstr("data_dir = \"/from/file\""));
        EXPECT_THAT(r.out, Not(HasSubstr("Zq9file1")));
        // The file is still there with its own values, so seeing the flags' values shows that they
        // win.
        r = Start(flag + "--print-config --log-level debug --data-dir /from/flag", p.withXdg);
        EXPECT_THAT(r.out, HasSubstr("log_level = \"debug\""));
        EXPECT_THAT(r.out, HasSubstr("data_dir = \"/from/flag\""));
        // Removed so that the next row cannot pick up this row's file.
        fs::remove(p.file);
    }
}

TEST_F(ConfigRun, DeveloperModeComesFromTheFileOrTheFlag) {
    GameRun r = Start("--print-config");
    EXPECT_THAT(r.out, HasSubstr("developer_mode = false"));
    r = Start("--print-config --developer");
    EXPECT_THAT(r.out, HasSubstr("developer_mode = true"));
    // The flag is gone from the next start, so the value can come only from the file.
    Write(xdg / "tumblestar" / "config.toml", "developer_mode = true\n");
    r = Start("--print-config");
    EXPECT_THAT(r.out, HasSubstr("developer_mode = true"));
    // Developer mode on does not change the first screen: the game still opens on the menu.
    r = Start("--headless --frames 2 --data-dir '" + (scratch / "data").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("screens: menu\n"));
    // A string where a boolean belongs is refused and not read as true.
    Write(xdg / "tumblestar" / "config.toml", "developer_mode = \"yes\"\n");
    r = Start("--print-config");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.err, HasSubstr("developer_mode"));
}

TEST_F(ConfigRun, TheLogLevelOfTheFileAppliesToTheRun) {
    Write(xdg / "tumblestar" / "config.toml", "log_level = \"off\"\n");
    const std::string data = "--headless --frames 1 --data-dir '" + (scratch / "data").string() + "'";
    GameRun r = Start(data);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.err, Not(HasSubstr("GA.LogScreen")));
    // The file still says "off", so the debug line shows that the flag wins in a real run as well
    // as in the printed configuration.
    r = Start(data + " --log-level debug");
    EXPECT_THAT(r.err, HasSubstr("GA.LogScreen( Main );"));
}

TEST_F(ConfigRun, AnUnusableFileStopsTheStartWithExitCode2NamingFileLineAndKey) {
    const struct {
        // A std::string because one row builds its text: 70 * 1024 = 71680 characters, over the
        // limit of 65536. They are all '#', a TOML comment, so size is the only thing wrong with
        // that file.
        std::string text;
        const char* says;
    } cases[] = {
        {"log_level = \"info\"\nsound = true\n", ":2: unknown key \"sound\""},
        {"log_level = \"info\"\n" + std::string(70 * 1024, '#') + "\n", ": larger than 64 KiB"},
        {"[protected_preferences]\nsalt_key = 16\n", ":2: key \"protected_preferences.salt_key\" must be a string"},
        {"[protected_preferences]\nvi_key = \"short\"\n", ":2: key \"protected_preferences.vi_key\": must be 16 bytes"},
        {"log_level = \"loud\"\n", ":1: key \"log_level\""},
        {"log_level = \n", ":1: not a valid TOML file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        const fs::path file = Write(xdg / "tumblestar" / "config.toml", c.text);
        const GameRun r = Start("--headless --frames 1 --data-dir '" + (scratch / "data").string() + "'");
        EXPECT_EQ(r.exitCode, 2);
        // Each `says` begins right after the path, so this also pins the line number, counted from
        // 1. The oversized file has none, as no single line is at fault.
        EXPECT_THAT(r.err, HasSubstr(file.string() + c.says));
        EXPECT_THAT(r.err, Not(HasSubstr("short")));  // a protected key's value is never shown
    }
    // A file named by --config must exist, whereas none in the usual places just means the
    // defaults.
    const GameRun r = Start("--config '" + (scratch / "typo.toml").string() + "' --print-config");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.err, HasSubstr("typo.toml"));
    // This local hides the fixture's `folder`; the path passed is the scratch folder itself.
    const GameRun folder = Start("--config '" + scratch.string() + "' --print-config");
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_THAT(folder.err, HasSubstr(scratch.string() + ": is a folder, not a configuration file"));
}

}  // namespace

namespace {

TEST_F(ConfigRun, PrintConfigShowsTheAdsTablesWithTheirDefaults) {
    const GameRun r = Start("--print-config");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The line break closing each entry makes the match cover the end of the value: "fill_rate =
    // 0.9" alone would also be found in 0.95.
    for (const char* line : {"[ads]\n", "sdk_key = \"\"\n", "banner_unit = \"house-banner\"\n",
                             "rewarded_units = [\"house-rewarded-a\", \"house-rewarded-b\"]\n", "debug = false\n",
                             "revenue_url = \"\"\n", "[ads.local]\n", "fill_rate = 0.9\n", "latency = 1.0\n", "countdown = 5.0\n",
                             "failure_pattern = \"\"\n", "country = \"US\"\n", "networks = [\"Tumblestar House\"]\n"})
        EXPECT_THAT(r.out, HasSubstr(line));
}

TEST_F(ConfigRun, TheAdsValuesOfTheFileAreTheOnesInUse) {
    // The values differ from the defaults, so a key that was ignored would show. The ampersand and
    // the question mark must come back unchanged.
    const fs::path file = Write(xdg / "tumblestar" / "config.toml",
                                "[ads]\nsdk_key = \"k-123\"\nrewarded_units = [\"r1\", \"r2\"]\ndebug = true\n"
                                "revenue_url = \"https://rt.example.org\"\n[ads.local]\nfill_rate = 0.25\n"
                                "failure_pattern = \"xo?\"\nnetworks = [\"A & B\", \"C\"]\n");
    const GameRun r = Start("--print-config");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line : {"sdk_key = \"k-123\"\n", "rewarded_units = [\"r1\", \"r2\"]\n", "debug = true\n",
                             "revenue_url = \"https://rt.example.org\"\n", "fill_rate = 0.25\n", "failure_pattern = \"xo?\"\n",
                             "networks = [\"A & B\", \"C\"]\n"})
        EXPECT_THAT(r.out, HasSubstr(line));
}

TEST_F(ConfigRun, BadAdsValuesStopTheStartWithTheFileTheLineAndTheKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"[ads]\nrewarded_units = [\"only-one\"]\n", "key \"ads.rewarded_units\": must list the two candidate ad units"},
        {"[ads]\nrewarded_units = \"r1\"\n", "key \"ads.rewarded_units\" must be a list of strings"},
        {"[ads.local]\nfill_rate = 1.5\n", "key \"ads.local.fill_rate\": must be between 0 and 1"},
        {"[ads.local]\ncountdown = 0\n", "key \"ads.local.countdown\": must be more than 0"},
        {"[ads.local]\nfailure_pattern = \"xxy\"\n", "key \"ads.local.failure_pattern\": may hold only"},
        {"[ads.local]\nnetworks = []\n", "key \"ads.local.networks\": must list at least one name"},
    };
    for (const auto& [text, words] : cases) {
        const fs::path file = Write(scratch / "bad.toml", text);
        const GameRun r = Start("--config '" + file.string() + "' --print-config");
        EXPECT_EQ(r.exitCode, 2) << text;
        EXPECT_THAT(r.err, HasSubstr(file.string() + ":2: " + words)) << text;
    }
}

TEST_F(ConfigRun, AMalformedRevenueAddressIsAWarningNamingTheFileAndKeyAndTheGameRuns) {
    // The closing slash is the mistake here. Unlike the bad values above, it costs only a warning:
    // the exit code stays 0 and the ad SDK still starts.
    const fs::path file = Write(scratch / "ads.toml", "[ads]\nrevenue_url = \"https://example.com/\"\n");
    const GameRun r =
        Start("--config '" + file.string() + "' --headless --frames 3 --data-dir '" + (scratch / "data").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.err,
                HasSubstr(file.string() + ": key \"ads.revenue_url\": the revenue endpoint's address must not end with a slash"));
    EXPECT_THAT(r.err, HasSubstr("Ad SDK initialized"));
}

}  // namespace

namespace {

// The ad network's lines of a headless run, without their time stamps.
std::string AdLines(const std::string& log) {
    std::string out;
    size_t at = 0;
    // Copying from the marker onwards drops the time stamp before it, which would differ between
    // two equal runs.
    while ((at = log.find("local ad network: ", at)) != std::string::npos) {
        // On a last line without a line break `end` is npos: substr then takes the rest, and the
        // next find starts at npos and ends the loop.
        const size_t end = log.find('\n', at);
        out += log.substr(at, end - at) + "\n";
        at = end;
    }
    return out;
}

TEST_F(ConfigRun, TheLocalAdNetworkRepeatsARunUnderTheSameSeed) {
    // Half the requests fill, so both outcomes turn up, and three networks give the seed something
    // to choose between.
    const fs::path file = Write(scratch / "ads.toml",
                                "[ads.local]\nfill_rate = 0.5\nlatency = 0.1\nbanner_refresh = 0.3\n"
                                "networks = [\"A\", \"B\", \"C\"]\n");
    auto run = [&](int seed) {
        // The folder is named after the seed, so the second run with 5 starts on what the first
        // one stored.
        const fs::path data = scratch / ("data" + std::to_string(seed));
        const GameRun r = Start("--config '" + file.string() + "' --headless --frames 600 --log-level debug --seed " +
                                std::to_string(seed) + " --data-dir '" + data.string() + "'");
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // returns a string.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return AdLines(r.err + r.out);
    };
    const std::string a = run(5), b = run(5), c = run(6);
    // These two come first because empty logs would be equal as well; they show there is something
    // to compare.
    EXPECT_THAT(a, HasSubstr("not filled"));
    EXPECT_THAT(a, HasSubstr("filled with"));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace

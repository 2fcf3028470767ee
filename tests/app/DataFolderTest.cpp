/*
 * Checks through the real executable what becomes of the folder given with --data-dir: it is
 * created and holds the settings store, or the start fails and names it. StartGame runs one
 * headless frame through the shell and returns the exit code and stderr.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

struct GameRun {
    int exitCode;
    std::string err;
};

// Starts the game executable headless with a data folder; collects its exit code and stderr.
GameRun StartGame(const fs::path& dataDir, const fs::path& scratch) {
    const fs::path errFile = scratch / "stderr.txt";
    // No configuration file of the machine's user takes part.
    const std::string cmd = "XDG_CONFIG_HOME='" + (scratch / "no-config").string() + "' '" + TS_GAME_EXE +
                            "' --headless --frames 1 --log-level off --data-dir '" + dataDir.string() + "' >/dev/null 2>'" +
                            errFile.string() + "'";
    const int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    // A game ended by a signal has no exit code; -1 keeps it apart from the codes expected below.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
}

class DataFolder : public ::testing::Test {
  protected:
    TempFolder folder{"ts-app"};
    fs::path scratch = folder.path();
};

TEST_F(DataFolder, AHeadlessStartLeavesTheSettingsStoreInTheGivenFolder) {
    // Neither level exists yet, so the game has to create both.
    const fs::path data = scratch / "new" / "data";
    const GameRun r = StartGame(data, scratch);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(data / "settings.sqlite3"));
}

TEST_F(DataFolder, AFolderThatCannotBeCreatedStopsTheStartWithExitCode1AndItsPath) {
    { std::ofstream(scratch / "plain-file") << "x"; }
    // A folder cannot be made beneath a regular file, whatever rights the user running the tests
    // has.
    const fs::path data = scratch / "plain-file" / "data";
    const GameRun r = StartGame(data, scratch);
    EXPECT_EQ(r.exitCode, 1);
    // StartGame turns logging off, yet this message must still reach stderr.
    EXPECT_THAT(r.err, HasSubstr(data.string()));
}

}  // namespace

/*
 * Starts the real game executable headless on content or data that is broken on purpose, and
 * checks its exit code and what it writes to stderr. Each test gets its own copy of the assets and
 * its own data folder, writes a main scene into the copy and runs the game as a child process
 * through Start. A crash therefore ends the child and not the test.
 */
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/SqliteSettingsStore.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The shipped assets with a main scene of the test's own.
class StartFailure : public ::testing::Test {
  protected:
    void SetUp() override { fs::copy(fs::path(TS_SOURCE_DIR) / "assets", scratch / "assets", fs::copy_options::recursive); }
    // Replaces the copy's main scene, runs the game for the given number of frames and leaves its
    // stderr in err. Returns the exit code, or -1 if the process did not exit normally.
    int Start(const std::string& mainScene, int frames) {
        // The temporary stream closes at the end of this statement, so the scene is on disk before
        // the game starts.
        std::ofstream(scratch / "assets" / "Scenes" / "Main.json") << mainScene;
        const std::string cmd = "XDG_CONFIG_HOME='" + (scratch / "no-config").string() + "' '" + TS_GAME_EXE +
                                "' --headless --log-level error --frames " + std::to_string(frames) + " --assets '" +
                                (scratch / "assets").string() + "' --data-dir '" + (scratch / "data").string() +
                                "' >/dev/null 2>'" + (scratch / "err.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        std::ifstream in(scratch / "err.txt");
        err = std::string(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    TempFolder folder{"ts-start"};
    // Must stay below folder: members are initialised in the order of declaration, and this one
    // reads folder.
    fs::path scratch = folder.path();
    std::string err;
};

TEST_F(StartFailure, ACompositionRootThatCannotBindStopsTheStartWithExit1AndTheReason) {
    EXPECT_EQ(Start(R"({"objects": [{"name": "Context", "components": [{"type": "ContextMain"}]}]})", 5), 1);
    EXPECT_THAT(err, HasSubstr("tumblestar: the composition root \"Context\": "));
    EXPECT_THAT(err, HasSubstr("GameConfig"));
}

TEST_F(StartFailure, AHeroInASceneWithoutTheRootIsDisabledInsteadOfCrashing) {
    // Below the fall height from the first step: its physics hook would post through a null manager.
    EXPECT_EQ(Start(R"({"objects": [{"template": "Items/Hero", "position": [0, -10, 0]}]})", 30), 0) << err;
    EXPECT_THAT(err, HasSubstr("Hero.Start on \"Hero\""));
    EXPECT_THAT(err, HasSubstr("the Hero is disabled"));
    EXPECT_THAT(err, Not(HasSubstr("ERROR: AddressSanitizer")));
}

TEST_F(StartFailure, AStoreLockedByAnotherProcessStopsTheStartWithExit1AndKeepsTheProgress) {
    const fs::path data = scratch / "data";
    {
        // The block closes this store before the lock is taken below; it also creates the database
        // and its settings table.
        engine::SqliteSettingsStore s(data);
        s.SetInt("currentLevel", 7);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data / engine::SqliteSettingsStore::kFileName).c_str(), &other), SQLITE_OK);
    // Setting value to itself changes no data but holds a write transaction open, so the child
    // meets a locked database while the 7 stays as it was.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE settings SET value = value;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const std::string shipped = R"({"objects": []})";
    EXPECT_EQ(Start(shipped, 1), 1);
    EXPECT_THAT(err, HasSubstr("cannot be opened: database is locked; the file is left as it is"));
    // The lock has to go before the store is opened again in this process.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    engine::SqliteSettingsStore s(data);
    EXPECT_TRUE(s.movedAside().empty());
    // The fallback is 1, so reading 7 proves that the stored progress survived and was not
    // replaced by a fresh file.
    EXPECT_EQ(s.GetInt("currentLevel", 1), 7);
}

}  // namespace

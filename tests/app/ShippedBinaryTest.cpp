// The shipped executable carries no path of the checkout it was built from: it finds its content
// beside itself or through --assets.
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

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct GameRun {
    int exitCode;
    std::string err;
};

// Runs the executable through the shell from inside the scratch folder, so a relative path cannot
// reach the checkout by way of the working directory. Settings and data are pointed into the
// scratch folder too.
GameRun Start(const fs::path& exe, const std::string& args, const TempFolder& scratch) {
    const fs::path errFile = scratch / "stderr.txt";
    const std::string cmd = "cd '" + scratch.string() + "' && XDG_CONFIG_HOME='" + (scratch / "no-config").string() + "' '" +
                            exe.string() + "' --headless --frames 1 --log-level off --data-dir '" + (scratch / "data").string() +
                            "' " + args + " >/dev/null 2>'" + errFile.string() + "'";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status that must be decoded; -1 stands for a process that did not
    // exit normally, such as one ended by a signal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(errFile)};
}

TEST(ShippedBinary, HoldsNoPathOfTheSourceTree) {
    const std::string bytes = ReadAll(TS_GAME_EXE);
    // Guards the searches below: an unreadable file reads as empty, and no path would be found in
    // it.
    ASSERT_GT(bytes.size(), 100000u);
    const std::string root = TS_SOURCE_DIR;
    EXPECT_EQ(bytes.find(root + "/assets"), std::string::npos) << "the executable names the checkout's assets";
#ifdef NDEBUG
    // A build with debug information names its build folder there; the shipped build has none.
    EXPECT_EQ(bytes.find(root + "/"), std::string::npos) << "the executable names " << root;
#endif
}

TEST(ShippedBinary, ACopyElsewhereFindsItsAssetsOnlyBesideItselfOrThroughTheFlag) {
    TempFolder scratch("ts-ship");
    const fs::path exe = scratch / "bin" / "tumblestar";
    fs::create_directories(exe.parent_path());
    fs::copy_file(TS_GAME_EXE, exe);
    fs::permissions(exe, fs::perms::owner_exec, fs::perm_options::add);

    // No assets folder exists beside the copy yet, so this start must fail. The symlink for the
    // last run is therefore made only afterwards.
    const GameRun lost = Start(exe, "", scratch);
    EXPECT_NE(lost.exitCode, 0);
    EXPECT_THAT(lost.err, HasSubstr("--assets"));

    const GameRun given = Start(exe, "--assets '" TS_SOURCE_ASSETS_DIR "'", scratch);
    EXPECT_EQ(given.exitCode, 0) << given.err;

    fs::create_directory_symlink(TS_SOURCE_ASSETS_DIR, scratch / "bin" / "assets");
    const GameRun beside = Start(exe, "", scratch);
    EXPECT_EQ(beside.exitCode, 0) << beside.err;
}

}  // namespace

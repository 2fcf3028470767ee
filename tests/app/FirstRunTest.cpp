// What a new player meets first: the version, the sentence when no window can open, and the
// headless run of level 1 that says how it went.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

namespace {

struct Outcome {
    int exitCode;
    std::string out, err;
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The game with a private home and no display, from a scratch folder.
Outcome Game(const std::string& args) {
    TempFolder scratch("ts-first");
    const std::string cmd = "cd '" + scratch.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME='" +
                            scratch.string() + "' XDG_DATA_HOME= XDG_CONFIG_HOME= LC_ALL=C.UTF-8 LANGUAGE= '" TS_GAME_EXE "' " +
                            args + " >out.txt 2>err.txt";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(scratch / "out.txt"), ReadAll(scratch / "err.txt")};
}

TEST(FirstRun, VersionNamesTheBuildsVersionAndTheLibraries) {
    const Outcome r = Game("--version");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, StartsWith("tumblestar " TS_VERSION "\n"));
    for (const char* lib : {"Bullet 3.", "Box2D 2.", "SQLite 3.", "libcurl ", "OpenSSL 3.", "SDL2 2.", "SDL2_mixer 2.",
                            "Dear ImGui 1.", "FreeType 2."})
        EXPECT_THAT(r.out, HasSubstr(lib));
}

TEST(FirstRun, WithoutADisplayTheGameSaysSoInOneSentence) {
    const Outcome r = Game("--log-level warning");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, MatchesRegex("[^\n]*--headless[^\n]*\\.\n")) << "one line naming --headless";
}

TEST(FirstRun, DemoPlaysLevelOneByItsHintsAndSaysHowItWent) {
    const Outcome r = Game("--headless --log-level warning demo 1");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, MatchesRegex("Level 1 won in [0-9]+\\.[0-9] s[^\n]*\n"));
}

}  // namespace

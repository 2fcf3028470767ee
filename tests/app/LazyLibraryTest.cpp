// libcurl and the libraries it pulls in are mapped only when the game first calls it: a level
// played headless never maps them, a call does. The dynamic loader names each library it loads
// (LD_DEBUG=files).
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct Loaded {
    int exitCode;
    std::string out, loader;
};

Loaded RunNamingLibraries(const std::string& args) {
    TempFolder scratch("ts-lazy");
    const std::string cmd = "cd '" + scratch.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + scratch.string() +
                            "' XDG_DATA_HOME= XDG_CONFIG_HOME= LD_DEBUG=files '" TS_GAME_EXE "' " + args + " >out.txt 2>err.txt";
    const int status = std::system(cmd.c_str());
    auto read = [&](const char* name) {
        std::ifstream in(scratch / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("out.txt"), read("err.txt")};
}

TEST(LazyLibrary, AHeadlessLevelNeverMapsLibcurl) {
    const Loaded r = RunNamingLibraries("--headless --log-level warning demo 1");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    ASSERT_THAT(r.loader, HasSubstr("file=libstdc++")) << "the loader names what it loads";
    EXPECT_THAT(r.loader, Not(HasSubstr("libcurl")));
}

TEST(LazyLibrary, TheFirstCallMapsItAndItAnswers) {
    const Loaded r = RunNamingLibraries("--version");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_THAT(r.loader, HasSubstr("file=libcurl.so.4"));
    EXPECT_THAT(r.out, testing::MatchesRegex("(.|\n)*libcurl [0-9]+\\.[0-9]+(.|\n)*"));
}

}  // namespace

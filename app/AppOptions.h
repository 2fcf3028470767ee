#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The flags of "verify-levels".
struct VerifyLevelsFlags {
    std::vector<std::string> levels;  // level numbers as given; none: every level
    std::vector<std::string> level;   // the same, given with --level
    bool json = false;
    int randomRuns = 64;
    std::uint64_t seed = 1;
    std::string checks = "all";      // "all", "full", "basic" or a comma list of check names
    int jobs = 0;                    // worker processes; 0: one per core
    std::string searchPart = "1/1";  // K/M: every M-th search sequence from the K-th
};

// What the command line asks for.
struct AppOptions {
    bool headless = false;
    int frames = -1;  // -1: run until quit
    std::string assets;
    std::string dataDir;  // empty: from the configuration file
    std::optional<std::uint64_t> seed;
    int screenWidth = 1080;  // headless screen size, pixels: a phone held upright
    int screenHeight = 1920;
    std::string logLevel;    // empty: from the configuration file
    std::string configFile;  // --config FILE
    bool printConfig = false;
    std::string scriptFile;    // --script FILE: run a session script
    std::string recordFile;    // --record FILE: write the session's input and end to FILE
    std::string replayFile;    // --replay FILE: play a recording back and compare its end
    bool developer = false;    // --developer: developer mode whatever the configuration says
    bool version = false;      // --version: print the versions and exit
    bool edit = false;         // --edit [N | FILE]: the level editor
    std::string editTarget;    // a shipped level's number, a level file, or empty for a new level
    bool editShipped = false;  // --edit-shipped: Save writes the shipped level itself (in a checkout)
    std::string command;       // a subcommand, empty for the game itself
    int demoLevel = 1;         // demo [LEVEL]
    VerifyLevelsFlags verify;
};

// "K/M" -> (K, M) with 1 <= K <= M <= 1000; anything else -> none.
std::optional<std::pair<int, int>> ParseSearchPart(const std::string& text);

// "1080x1920" -> (1080, 1920); anything else (zero, negative, missing part, above 16384) -> none.
std::optional<std::pair<int, int>> ParseScreenSize(const std::string& text);

// Digits only, in [least, most]; anything else (a sign, a fraction, too many digits) -> none.
template <class T>
std::optional<T> ParseWholeNumber(const std::string& text, T least, T most);

// Parses argv. Returns the process exit code when the program should stop now (help printed: 0;
// a bad flag or value: 2, with a one-line error on stderr).
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);

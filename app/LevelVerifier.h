#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"

// Plays levels headless in the real game set-up and proves them puzzles. Per level: the hint run
// (the hinted blocks tapped in hint order) wins; the idle run neither wins nor loses; every hinted
// tap is needed; the listed traps lose; with its movers frozen a level that says it needs them is
// not won; seeded random play wins seldom; on four screens from 9:21 to 16:9 the whole level stays
// in the play area through the hint run, clear of every control. Across the levels: the reversed hint order fails in
// enough of them, and random play wins less in the last levels than in the early ones.
//
// What a level asks of the verifier sits beside its object in the level template:
//   "note": "the idea of the level",
//   "verify": {"traps": [["Block2"], ["Tnt1", "Block1"]], "movers": true,
//              "hintTimes": [0.5, 3.2], "trapTimes": [[0.5], [0.5, 1.1]]}
// Tap targets are object names inside the level; times are game seconds from the level's start.

enum class VerifyChecks {
    Basic,  // hint and idle runs, and the level's "verify" data read
    Full,   // every check
};

struct LevelVerifierOptions {
    std::filesystem::path assets;  // empty: the engine's default
    int screenWidth = 1080;
    int screenHeight = 1920;
    VerifyChecks checks = VerifyChecks::Full;
    double settleSeconds = 0.5;  // before the first tap when the level gives no times
    double tapInterval = 0.6;    // between taps when the level gives no times
    double waitSeconds = 20;     // after the last tap, for a result
    double idleSeconds = 20;
    double frameStep = 1.0 / 60.0;
    int randomRuns = 64;
    std::uint64_t seed = 1;
    double randomGapMin = 0.1;  // seconds between random taps
    double randomGapMax = 1.5;
    double randomWait = 8;  // after the last random tap
    bool developer = false;  // play in developer mode (the cheat panel shown over the level)
    // The screens the frame check plays the hint run on: 9:21, 9:16, 3:4 and 16:9.
    std::vector<std::pair<int, int>> frameScreens{{1080, 2520}, {1080, 1920}, {1440, 1920}, {1920, 1080}};
};

struct CheckResult {
    enum class State { NotRun, Pass, Fail };
    State state = State::NotRun;
    std::string note;
    void Pass(std::string n = {}) { state = State::Pass, note = std::move(n); }
    void Fail(std::string n) { state = State::Fail, note = std::move(n); }
    bool failed() const { return state == State::Fail; }
    const char* name() const { return state == State::Pass ? "pass" : state == State::Fail ? "fail" : "not run"; }
};

struct LevelRunResult {
    int level = 0;
    std::string designNote;  // the level's "note"
    double winTime = -1;     // of the hint run, game seconds from the level's start; -1 when not won
    int taps = 0;            // of the hint run
    CheckResult verifyData, hint, idle, needed, trap, movers, random, frame;
    CheckResult run;  // fails when the level could not be played at all
    bool reversedRun = false;  // the reversed hint order was played (from level 6 on, two taps or more)
    bool reversedWins = false;
    int randomRuns = 0, randomWins = 0;
    double randomWinRate() const { return randomRuns ? static_cast<double>(randomWins) / randomRuns : 0; }
    bool passed() const {
        for (const CheckResult* c : {&verifyData, &hint, &idle, &needed, &trap, &movers, &random, &frame, &run})
            if (c->failed()) return false;
        return true;
    }
};

class LevelVerifier {
public:
    explicit LevelVerifier(LevelVerifierOptions options) : options_(std::move(options)) {}

    LevelRunResult Verify(int level);
    // Verifies the levels (every level of the configuration when empty), prints a line each and
    // the summary, or one JSON document; returns the process exit code (0 only when all pass).
    int Run(std::vector<int> levels, std::ostream& out, bool json = false);

    double simulatedSeconds() const { return simulated_; }

private:
    LevelVerifierOptions options_;
    double simulated_ = 0;
    int maxLevel_ = 0;
};

// "verify-levels [N …] [--json] [--random K] [--seed S] [--checks full|basic]" of the command line.
// `developer`: the games are played in developer mode.
int RunVerifyLevels(const VerifyLevelsFlags& flags, const std::string& assets, int screenWidth, int screenHeight, bool developer = false);

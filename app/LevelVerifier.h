#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppOptions.h"

// Plays levels headless in the real game set-up and proves them puzzles. Per level: the hint run
// (the hinted blocks tapped in hint order) wins; the idle run neither wins nor loses; every hinted
// tap is needed; the listed traps lose; with its movers frozen a level that says it needs them is
// not won; seeded random play wins seldom; on four screens from 9:21 to 16:9 the whole level stays
// in the play area through the hint run, clear of every control. Beside these, on request: the
// shortcuts a player tries first (every block at once, sweeps by position) never win; a search of
// every short tap sequence finds no shorter win and few wins at all; a person's timing (taps a
// quarter second off, uneven frames) still wins. Across the levels: the reversed hint order fails
// in enough of them, and random play wins less in the last levels than in the early ones.
//
// What a level asks of the verifier sits beside its object in the level template:
//   "note": "the idea of the level",
//   "verify": {"traps": [["Block2"], ["Tnt1", "Block1"]], "movers": true,
//              "hintTimes": [0.5, 3.2], "trapTimes": [[0.5], [0.5, 1.1]], "searchShare": 0.1}
// Tap targets are object names inside the level; times are game seconds from the level's start.

// The checks, one bit each.
enum class Check : unsigned {
    Hint = 1u << 0,
    Idle = 1u << 1,
    Frame = 1u << 2,
    Needed = 1u << 3,
    Trap = 1u << 4,
    Order = 1u << 5,
    Movers = 1u << 6,
    Random = 1u << 7,
    Shortcuts = 1u << 8,
    Search = 1u << 9,
    Human = 1u << 10,
};
using CheckSet = unsigned;
constexpr CheckSet operator|(Check a, Check b) { return static_cast<unsigned>(a) | static_cast<unsigned>(b); }
constexpr CheckSet operator|(CheckSet a, Check b) { return a | static_cast<unsigned>(b); }
constexpr bool Has(CheckSet s, Check c) { return (s & static_cast<unsigned>(c)) != 0; }

enum class VerifyChecks {
    Basic,  // hint, idle and frame runs, and the level's "verify" data read
    Full,   // today's every check, random play as it always was
    All,    // every check, with shortcuts, search, human, and random play waiting for rest
};

// "basic", "full", "all" or a comma list of check names ("search,human"); none for anything else.
// A named list plays the hint run (which every check needs) and those checks only.
std::optional<CheckSet> ParseCheckList(std::string_view text);
CheckSet ChecksOf(VerifyChecks set);
const char* CheckName(Check c);

struct LevelVerifierOptions {
    std::filesystem::path assets;  // empty: the engine's default
    int screenWidth = 1080;
    int screenHeight = 1920;
    VerifyChecks checks = VerifyChecks::Full;
    CheckSet only = 0;           // when not 0: exactly these checks (and the hint run), whatever `checks` says
    double settleSeconds = 0.5;  // before the first tap when the level gives no times
    double tapInterval = 0.6;    // between taps when the level gives no times
    double waitSeconds = 20;     // after the last tap, for a result
    double idleSeconds = 20;
    double frameStep = 1.0 / 60.0;
    int randomRuns = 64;
    std::uint64_t seed = 1;
    double randomGapMin = 0.1;  // seconds between random taps, as random play always was
    double randomGapMax = 1.5;
    double randomWait = 8;     // after the last random tap, as random play always was
    double randomSpread = 15;  // random play that waits for rest: its taps fall in the first this many seconds
    double restWait = 30;      // the longest a run that waits for rest waits after its last tap
    int humanRuns = 20;        // hint runs with uneven frame times
    double humanShift = 0.25;  // seconds a timed hinted tap may come early or late
    // The search plays every `searchStride`-th sequence from `searchOffset` only (1: the whole).
    int searchStride = 1;
    int searchOffset = 0;
    int jobs = 0;            // worker processes; 0: one per core; 1: all in this process
    bool developer = false;  // play in developer mode (the cheat panel shown over the level)
    // The screens the frame check plays the hint run on: 9:21, 9:16, 3:4 and 16:9.
    std::vector<std::pair<int, int>> frameScreens{{1080, 2520}, {1080, 1920}, {1440, 1920}, {1920, 1080}};

    CheckSet checkSet() const { return only ? only | Check::Hint : ChecksOf(checks); }
    // Random play waits for rest and spreads its taps over the first seconds, except in the
    // checks as they always were.
    bool restingRandom() const { return only || checks != VerifyChecks::Full; }
};

struct CheckResult {
    enum class State { NotRun, Pass, Fail };
    State state = State::NotRun;
    std::string note;
    void Pass(std::string n = {}) { state = State::Pass, note = std::move(n); }
    void Fail(std::string n) { state = State::Fail, note = std::move(n); }
    bool failed() const { return state == State::Fail; }
    bool ran() const { return state != State::NotRun; }
    const char* name() const { return state == State::Pass ? "pass" : state == State::Fail ? "fail" : "not run"; }
};

// Runs played and won by one check.
struct RunCount {
    int runs = 0, wins = 0;
    double rate() const { return runs ? static_cast<double>(wins) / runs : 0; }
    void Add(const RunCount& o) { runs += o.runs, wins += o.wins; }
};

struct LevelRunResult {
    int level = 0;
    std::string designNote;  // the level's "note"
    double winTime = -1;     // of the hint run, game seconds from the level's start; -1 when not won
    int taps = 0;            // of the hint run: with winTime, the level's par
    CheckResult verifyData, hint, idle, needed, trap, movers, random, frame, shortcuts, search, human;
    CheckResult run;           // fails when the level could not be played at all
    bool reversedRun = false;  // the reversed hint order was played (from level 6 on, two taps or more)
    bool reversedWins = false;
    int randomRuns = 0, randomWins = 0;
    int randomOnUi = 0;  // random taps not made: a widget of the screens lay over the block
    RunCount shortcutRuns, searchRuns, humanRuns;
    double searchShare = -1;     // the level's own limit on search wins; -1: the default
    std::string searchShortWin;  // the first search sequence that won with fewer taps than the hint
    double simulated = 0;        // game seconds played for this result
    double randomWinRate() const { return randomRuns ? static_cast<double>(randomWins) / randomRuns : 0; }
    bool passed() const {
        for (const CheckResult* c : checks())
            if (c->failed()) return false;
        return !run.failed();
    }
    std::vector<const CheckResult*> checks() const {
        return {&verifyData, &hint, &idle, &needed, &trap, &movers, &random, &frame, &shortcuts, &search, &human};
    }
};

class LevelVerifier {
  public:
    explicit LevelVerifier(LevelVerifierOptions options) : options_(std::move(options)) {}

    // Every check of the options on one level, in this process.
    LevelRunResult Verify(int level);
    // Verifies the levels (every level of the configuration when empty) on the options' workers,
    // prints a line each in level order and the summary, or one JSON document; returns the
    // process exit code (0 only when all pass).
    int Run(std::vector<int> levels, std::ostream& out, bool json = false);

    double simulatedSeconds() const { return simulated_; }

  private:
    LevelVerifierOptions options_;
    double simulated_ = 0;
    int maxLevel_ = 0;
};

// "verify-levels [N …] [--level N] [--json] [--random K] [--seed S] [--checks LIST] [--jobs J]
// [--search-part K/M]" of the command line. `developer`: the games are played in developer mode.
int RunVerifyLevels(const VerifyLevelsFlags& flags, const std::string& assets, int screenWidth, int screenHeight,
                    bool developer = false);

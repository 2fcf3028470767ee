#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// Plays levels headless in the real game set-up, twice each: the hint run taps the hinted blocks
// in hint order and must be won; the idle run taps nothing and must be neither won nor lost.
struct LevelRunResult {
    int level = 0;
    bool hintPassed = false;
    double winTime = -1;  // game seconds from the level's start, -1 when not won
    std::string hintNote;  // why the hint run failed
    bool idlePassed = false;
    std::string idleNote;
    int taps = 0;
    bool passed() const { return hintPassed && idlePassed; }
};

struct LevelVerifierOptions {
    std::filesystem::path assets;  // empty: the engine's default
    int screenWidth = 1080;
    int screenHeight = 1920;
    double settleSeconds = 0.5;
    double tapInterval = 0.6;
    double waitSeconds = 20;
    double idleSeconds = 20;
    double frameStep = 1.0 / 60.0;
};

class LevelVerifier {
public:
    explicit LevelVerifier(LevelVerifierOptions options) : options_(std::move(options)) {}

    LevelRunResult Verify(int level);
    // Verifies the levels (every level of the configuration when empty), prints one line each and
    // a summary; returns the process exit code (0 only when all pass).
    int Run(std::vector<int> levels, std::ostream& out);

    double simulatedSeconds() const { return simulated_; }

private:
    LevelVerifierOptions options_;
    double simulated_ = 0;
};

// "verify-levels [N …]" of the command line.
int RunVerifyLevels(const std::vector<std::string>& args, const std::string& assets, int screenWidth, int screenHeight);

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/LevelVerifier.h"
#include "app/LevelVerifierData.h"
#include "app/LevelVerifierRunner.h"

namespace verifier {

// From this level on a level must list a trap, and its reversed hint order is counted.
constexpr int kTrapsFrom = 4;
constexpr int kOrderFrom = 6;
// Random play: at most half of the runs may win from level 6 on, a quarter from level 21 on.
constexpr int kRandomHalfFrom = 6;
constexpr int kRandomQuarterFrom = 21;
constexpr int kEarlyFirst = 6, kEarlyLast = 15;
// The search: from this level on at most this share of its sequences may win, unless the level
// states its own share.
constexpr int kSearchShareFrom = 6;
// From this level on no shortcut may win.
constexpr int kShortcutsFrom = 6;
constexpr double kSearchShare = 0.05;

// The seed of a level's k-th seeded run.
inline std::uint64_t RunSeed(std::uint64_t seed, int level, std::uint64_t k) {
    return seed * 0x100000001b3ull ^ (static_cast<std::uint64_t>(level) << 32) ^ k;
}

// One level being verified in one game: its data, its hinted taps, and the result so far.
struct LevelPlay {
    int level = 0;
    const LevelVerifierOptions& options;
    Game& game;
    Runner& run;
    LevelRunResult& result;
    VerifyData data{};
    std::vector<std::pair<int, std::string>> hinted{};  // hint number, object name, in hint order
    std::vector<PlannedTap> hintPlan{};
    std::optional<bool> idleWon{};  // once the idle run was played

    std::vector<PlannedTap> Schedule(const std::vector<std::string>& names, const std::vector<double>* times) const;
};

// Reads the level's data and checks its tap targets, then plays the hint run (which every check
// builds on: it gives the level's par). Throws when the level cannot be played at all.
void PlayHintRun(LevelPlay& p);

// The checks; each fills its part of the result.
void FrameCheck(LevelPlay& p, double& simulated);
void IdleCheck(LevelPlay& p);
void NeededCheck(LevelPlay& p);
void TrapCheck(LevelPlay& p);
void OrderRun(LevelPlay& p);
void MoversCheck(LevelPlay& p);
void RandomCheck(LevelPlay& p);
void ShortcutsCheck(LevelPlay& p);
// The sequences numbered `offset`, `offset + stride`, … of the search; judged by JudgeSearch once
// every part is in.
void SearchPart(LevelPlay& p, int stride, int offset);
void JudgeSearch(LevelRunResult& r, int level);
void HumanCheck(LevelPlay& p);

}  // namespace verifier
